// Esc puts the window into the tray and a left click on the icon brings it
// back, round after round, with real clicks on a real tray: run by the CTest
// app_tray_round_under_window_manager (openbox and trayer on a virtual X
// screen); skipped where there is no X screen with a tray.
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "WaitUntil.h"

namespace reversi {
namespace {

constexpr int Rounds = 10;
constexpr int LongWait = 20000;
// Clicks on the icon a round may take while the icon stays in the tray.
constexpr int MaxClicks = 3;

// The program's icon in the tray, while it is shown.
QSystemTrayIcon* ShownIcon(const QObject& form) {
    for (QSystemTrayIcon* icon : form.findChildren<QSystemTrayIcon*>())
        if (icon->isVisible()) return icon;
    return nullptr;
}

// The icon's own window in the tray is on screen (the tray has taken it in
// and mapped it): a player sees it and may click it.
bool IconOnScreen() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (QLatin1String(w->metaObject()->className()) == QLatin1String("QSystemTrayIconSys") &&
            w->isVisible() && w->windowHandle() != nullptr && w->windowHandle()->isExposed())
            return true;
    }
    return false;
}

// A left click at a point of the screen, through the X server, as a player's.
bool ClickAt(const QPoint& at) {
    return QProcess::execute(
               QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

// On screen as a player sees it: shown, not minimised, mapped and exposed.
bool OnScreen(const QWidget& form) {
    return form.isVisible() && !form.isMinimized() && form.windowHandle() != nullptr &&
           form.windowHandle()->isExposed();
}

TEST(TrayRound, EscAndAClickOnTheIconTenTimesBringTheWindowBackEachTime) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X screen (app_tray_round_under_window_manager)";
    // The tray of the test's screen may still be starting.
    if (!test::WaitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000))
        GTEST_SKIP() << "no tray on this screen";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    test::PlayingWindow w({});
    TReversiForm& form = *w.form;
    ASSERT_TRUE(form.CurrentSettings().UseSysTray) << "the tray is on by default";
    ASSERT_TRUE(test::WaitUntil([&] { return OnScreen(form); }, LongWait));
    for (int round = 1; round <= Rounds; ++round) {
        SCOPED_TRACE(round);
        form.activateWindow();
        QTest::keyClick(&form, Qt::Key_Escape);
        QSystemTrayIcon* icon = nullptr;
        ASSERT_TRUE(test::WaitUntil(
            [&] {
                icon = ShownIcon(form);
                // In the tray: the tray has taken the icon in and placed it.
                return icon != nullptr && !form.isVisible() && icon->geometry().isValid() &&
                       icon->geometry().topLeft() != QPoint(0, 0) && IconOnScreen();
            },
            LongWait))
            << "round " << round << ": Esc did not put the window into the tray";
        // A click that the tray does not pass on (on a busy machine it may
        // still be placing the icon) leaves the icon there: the player sees
        // it and clicks again. The program fails only when the window does
        // not come back with the icon gone, or after a few clicks.
        int clicks = 0;
        bool back = false;
        while (!back && clicks < MaxClicks) {
            ++clicks;
            ASSERT_TRUE(ClickAt(icon->geometry().center())) << "xdotool failed";
            back = test::WaitUntil([&] { return OnScreen(form) || ShownIcon(form) == nullptr; },
                                   LongWait / MaxClicks);
            back = back && test::WaitUntil([&] { return OnScreen(form); }, LongWait);
            if (!back && (ShownIcon(form) == nullptr || form.isVisible())) break;
        }
        ASSERT_TRUE(back) << "round " << round << ", " << clicks
                          << " click(s): the click on the icon at " << icon->geometry().x() << ","
                          << icon->geometry().y() << " did not bring the window back (icon "
                          << (ShownIcon(form) ? "shown" : "gone") << ", window "
                          << (form.isVisible() ? "visible" : "hidden")
                          << (form.isMinimized() ? ", minimised" : "")
                          << (form.windowHandle() && form.windowHandle()->isExposed() ? ", exposed"
                                                                                      : "")
                          << ")";
        EXPECT_EQ(ShownIcon(form), nullptr) << "round " << round << ": the icon stayed";
        // The window stays: nothing queued hides it again behind the
        // player's back.
        ASSERT_TRUE(test::PostedEventsHandled());
        ASSERT_TRUE(OnScreen(form)) << "round " << round << ": the window went away again";
    }
}

}  // namespace
}  // namespace reversi
