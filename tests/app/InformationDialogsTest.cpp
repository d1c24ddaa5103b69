// The small information windows: the history choice, the tip of the day, the
// rules page and the volume window, answered by clicks and keys.
#include <climits>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <vector>

#include <gtest/gtest.h>

#include "ChoiceUnit.h"
#include "DayTipUnit.h"
#include "ModalAnswer.h"
#include "WaitUntil.h"
#include "WindowChildren.h"
#include "RulersUnit.h"
#include "VolumeUnit.h"

namespace reversi {
namespace {

using test::ModalAnswer;

using test::Child;

// Reads the caption of the named push button; when Child yields null the result is an empty
// string, so a missing button fails the caption comparison instead of crashing.
std::string ButtonText(const QWidget& form, const char* name) {
    auto* button = Child<QPushButton>(form, name);
    return button ? button->text().toStdString() : std::string();
}

// --- the history choice ---

TEST(ChoiceDialog, CaptionsAndFocus) {
    TChoiceDlg dialog;
    // open() shows the dialog window-modally and returns at once, so the test can keep driving it
    // while it is up.
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Choice");
    EXPECT_EQ(dialog.size(), QSize(281, 145));
    EXPECT_EQ(Child<QGroupBox>(dialog, "GroupBox1")->title().toStdString(), "Action");
    EXPECT_EQ(ButtonText(dialog, "BitBtn1"), "Return to history watching...");
    EXPECT_EQ(ButtonText(dialog, "BitBtn2"), "Continue from this position...");
    EXPECT_EQ(ButtonText(dialog, "BitBtn3"), "Continue from last position...");
    // Top to bottom: this position, last position, return.
    EXPECT_LT(Child<QPushButton>(dialog, "BitBtn2")->y(),
              Child<QPushButton>(dialog, "BitBtn3")->y());
    EXPECT_LT(Child<QPushButton>(dialog, "BitBtn3")->y(),
              Child<QPushButton>(dialog, "BitBtn1")->y());
    // Focus and the default flag both sit on the "Return to history" button, which is why plain
    // Enter in the next test also answers ReturnToHistory.
    EXPECT_TRUE(Child<QPushButton>(dialog, "BitBtn1")->hasFocus());
    EXPECT_TRUE(Child<QPushButton>(dialog, "BitBtn1")->isDefault());
    dialog.reject();
}

// Each case pairs a way of closing with the answer expected after it. Only the two continue
// buttons give anything other than ReturnToHistory; Esc, Enter and the close box all fall back to
// it.
TEST(ChoiceDialog, EachWayOfClosingGivesItsAnswer) {
    struct Case {
        const char* name;
        std::function<void(TChoiceDlg&)> act;
        TChoiceAnswer answer;
    };
    // click builds an action that left-clicks the named button. key builds one that sends the key
    // to the dialog itself, so Enter reaches the default button and Esc reaches the dialog's
    // reject handling.
    auto click = [](const char* name) {
        return [name](TChoiceDlg& d) {
            QTest::mouseClick(Child<QPushButton>(d, name), Qt::LeftButton);
        };
    };
    auto key = [](Qt::Key k) { return [k](TChoiceDlg& d) { QTest::keyClick(&d, k); }; };
    const Case cases[] = {
        {"continue from this position", click("BitBtn2"), TChoiceAnswer::ContinueFromThisPosition},
        {"continue from last position", click("BitBtn3"), TChoiceAnswer::ContinueFromLastPosition},
        {"return to history", click("BitBtn1"), TChoiceAnswer::ReturnToHistory},
        {"Esc", key(Qt::Key_Escape), TChoiceAnswer::ReturnToHistory},
        {"Enter on the default button", key(Qt::Key_Return), TChoiceAnswer::ReturnToHistory},
        {"close box", [](TChoiceDlg& d) { d.close(); }, TChoiceAnswer::ReturnToHistory},
    };
    // One window for all, as the program keeps one: each showing starts afresh.
    TChoiceDlg dialog;
    // Reusing one dialog makes each round depend on the previous one. After the first case leaves
    // ContinueFromThisPosition, the second opening must still read ReturnToHistory before anything
    // is pressed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // ReturnToHistory is the answer before any action, so a dialog dismissed without a choice
        // reports it.
        EXPECT_EQ(dialog.Answer(), TChoiceAnswer::ReturnToHistory);
        c.act(dialog);
        // Every way of answering must also hide the window; a button that set the answer but left
        // the dialog up fails here.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Answer(), c.answer);
    }
}

TEST(ChoiceDialog, OpenedItAnswersOnceThroughItsSignalAsItCloses) {
    TChoiceDlg dialog;
    std::vector<TChoiceAnswer> answers;
    // The lambda captures answers by reference. It is disconnected when dialog is destroyed, which
    // happens before answers at the end of scope.
    QObject::connect(&dialog, &TChoiceDlg::answered,
                     [&](TChoiceAnswer a) { answers.push_back(a); });
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Opening alone must not emit answered; the signal belongs to closing.
    EXPECT_TRUE(answers.empty()) << "answered while still open";
    // click() presses the button directly, with no simulated mouse position.
    dialog.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    // answered is checked only after test::PostedEventsHandled reports success, so an emission
    // that arrives through posted events is still counted.
    ASSERT_TRUE(test::PostedEventsHandled());
    // Comparing the whole vector also proves there was exactly one emission; a second answer on
    // close would make it longer.
    EXPECT_EQ(answers, std::vector<TChoiceAnswer>{TChoiceAnswer::ContinueFromLastPosition});
}

// --- the tip of the day ---

std::string Tip(const TDayTipForm& form) {
    // Reads the tip shown in the read-only memo, which is where the form displays the current tip.
    return Child<QPlainTextEdit>(form, "TipsMemo")->toPlainText().toStdString();
}

// Index i holds the text TipText(i) must return. TipText(5) and TipText(-1) are expected empty, so
// valid indices run 0 to 4.
const char* const ExpectedTips[] = {
    "If you don't know what is Reversi (Othello) game or don't know how to start playing then "
    "you may close this Tip dialog and press <F1> button. Little help will be open...",
    "Just imagine! You can play with computer, your's friend sitting on the same computer or you "
    "can bring a friend from another side of the world by using network game...",
    "This realization of Reversi game has provide rich animated graphics. Look at MEDIA menu to "
    "choice your favorite style...",
    "You can save and load local games. Analize them and play better and better!",
    "You can see all local games statitics. Just go to Info menu and select statistics...",
};

TEST(DayTip, CaptionsAndTexts) {
    // The second argument is the stored index of the last tip shown; 1000 is out of range and
    // lands on tip 0, as the next test pins down.
    TDayTipForm form(true, 1000);
    EXPECT_EQ(form.windowTitle().toStdString(), "Tip of the Day");
    EXPECT_EQ(form.size(), QSize(321, 224));
    EXPECT_EQ(Child<QLabel>(form, "ShowDayTipLabel")->text().toStdString(),
              "Welcome to \"Zorel Reversi\" !");
    EXPECT_EQ(Child<QCheckBox>(form, "ShowCheckBox")->text().toStdString(), "Show Tips on Startup");
    EXPECT_EQ(ButtonText(form, "OkBitBtn"), "Close");
    EXPECT_EQ(ButtonText(form, "NextTipBitBtn"), "Next Tip");
    EXPECT_TRUE(Child<QPushButton>(form, "OkBitBtn")->isDefault());
    EXPECT_TRUE(Child<QPlainTextEdit>(form, "TipsMemo")->isReadOnly());
    for (int i = 0; i < TDayTipForm::TipCount; ++i) {
        EXPECT_EQ(TDayTipForm::TipText(i).toStdString(), ExpectedTips[i]) << i;
    }
    // Indices just past either end give an empty string rather than wrapping.
    EXPECT_TRUE(TDayTipForm::TipText(5).isEmpty());
    EXPECT_TRUE(TDayTipForm::TipText(-1).isEmpty());
}

// The shown tip is the one after the stored index, wrapping after the last: 0→1, 3→4, 4→0. Stored
// values outside 0..4 do not wrap arithmetically: 1000 and INT_MAX give 0, while -1, -500 and
// INT_MIN give 1. The extremes are listed because adding one to INT_MAX would overflow.
TEST(DayTip, FirstTipAfterEachStoredValue) {
    struct Case {
        int stored;
        int shown;
    };
    const Case cases[] = {{1000, 0}, {0, 1},    {1, 2},       {3, 4},      {4, 0},
                          {-1, 1},   {-500, 1}, {INT_MAX, 0}, {INT_MIN, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TDayTipForm form(true, c.stored);
        EXPECT_EQ(Tip(form), ExpectedTips[c.shown]);
        // CurrentTip reports the index now shown, not the stored index it started from.
        EXPECT_EQ(form.CurrentTip(), c.shown);
    }
}

TEST(DayTip, NextTipTwiceThenTheNextOpeningContinues) {
    TDayTipForm form(true, 1000);
    form.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* next = Child<QPushButton>(form, "NextTipBitBtn");
    // Starting from tip 0, each click advances one step: the first gives 1 and the second gives 2.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(Tip(form), ExpectedTips[1]);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(Tip(form), ExpectedTips[2]);
    EXPECT_TRUE(form.isVisible());  // "Next Tip" does not close
    QTest::mouseClick(Child<QPushButton>(form, "OkBitBtn"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Closing does not advance, so 2 is handed back. A form built from it shows 3, following the
    // "one after stored" rule.
    EXPECT_EQ(form.CurrentTip(), 2);
    EXPECT_TRUE(form.ShowTips());

    TDayTipForm again(form.ShowTips(), form.CurrentTip());
    EXPECT_EQ(Tip(again), ExpectedTips[3]);
}

TEST(DayTip, EnterPressesTheFocusedButton) {
    TDayTipForm form(true, 1000);
    form.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* next = Child<QPushButton>(form, "NextTipBitBtn");
    auto* close = Child<QPushButton>(form, "OkBitBtn");
    // The Close button starts with focus, matching its default flag.
    EXPECT_EQ(form.focusWidget(), close);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(Tip(form), ExpectedTips[1]);
    // The key goes where the player's keyboard sends it: the focused button.
    ASSERT_EQ(form.focusWidget(), next) << "the click left the focus elsewhere";
    // Return and Enter each press the focused "Next Tip" once, so the shown tip moves from 1 to 2
    // to 3 and the window stays open.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(form.focusWidget(), key);
    }
    EXPECT_EQ(Tip(form), ExpectedTips[3]);
    EXPECT_TRUE(form.isVisible()) << "Enter after \"Next Tip\" closed the tip";
    // Back on "Close", Enter closes.
    close->setFocus();
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The index at closing is the last tip shown, 3; neither Enter on Close nor closing itself
    // advances it.
    EXPECT_EQ(form.CurrentTip(), 3);
}

TEST(DayTip, NextTipAfterTheLastShowsTheFirst) {
    // Stored 3 shows tip 4, the last one, so a single "Next Tip" must wrap to 0.
    TDayTipForm form(true, 3);
    ASSERT_EQ(Tip(form), ExpectedTips[4]);
    Child<QPushButton>(form, "NextTipBitBtn")->click();
    EXPECT_EQ(Tip(form), ExpectedTips[0]);
    EXPECT_EQ(form.CurrentTip(), 0);
}

// The same unticking is checked once closed by Close (accept) and once by Esc (reject). The tick
// is handed back either way.
TEST(DayTip, UntickingShowTipsIsHandedBackHoweverTheWindowCloses) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        TDayTipForm form(true, 1000);
        form.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        auto* box = Child<QCheckBox>(form, "ShowCheckBox");
        EXPECT_TRUE(box->isChecked());
        // The click lands near the left edge at mid-height, where the indicator sits, so it
        // toggles the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        if (escape) {
            QTest::keyClick(&form, Qt::Key_Escape);
        } else {
            QTest::mouseClick(Child<QPushButton>(form, "OkBitBtn"), Qt::LeftButton);
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.ShowTips());
        // Built with 1000, the form shows tip 0; no "Next Tip" was pressed, so 0 is handed back.
        EXPECT_EQ(form.CurrentTip(), 0);
    }
    // Passing false to the constructor starts with the box unticked.
    TDayTipForm off(false, 2);
    EXPECT_FALSE(Child<QCheckBox>(off, "ShowCheckBox")->isChecked());
}

TEST(DayTip, Colours) {
    TDayTipForm form(true, 1000);
    auto* memo = Child<QPlainTextEdit>(form, "TipsMemo");
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(85, 74, 67));
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(179, 157, 145));
    auto* label = Child<QLabel>(form, "ShowDayTipLabel");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(217, 204, 197));
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().underline());
}

// --- the rules page ---

class RulesPage : public testing::Test {
protected:
    // Writes a small page into a temporary folder. It holds an in-page anchor link, an https link,
    // and a target pushed 2000px down, so following the anchor must scroll the view.
    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body runs when the folder or file cannot be
        // made.
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("readme.htm"));
        QFile page(path_);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(
            "<html><body><h1>Rules</h1><p><a href=\"#end\">jump</a></p>"
            "<p><a href=\"https://example.org/reversi\">outside link</a></p>"
            "<p style=\"margin-top: 2000px\"><a name=\"end\"></a>the end</p>"
            "</body></html>");
    }
    // The folder lives as long as the fixture, so the page exists for the whole test;
    // QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir dir_;
    QString path_;
};

// Clicks the link whose text is linkText.
void ClickLink(QTextBrowser* browser, const QString& linkText) {
    // find returns the first match selected. Placing a cursor one character past the selection
    // start puts the click point inside the link text, not on its edge.
    QTextCursor found = browser->document()->find(linkText);
    ASSERT_FALSE(found.isNull()) << linkText.toStdString();
    QTextCursor inside(browser->document());
    inside.setPosition(found.selectionStart() + 1);
    const QPoint at = browser->cursorRect(inside).center();
    // cursorRect gives viewport coordinates, so the click is sent to the viewport, which is where
    // QTextBrowser handles link clicks.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

// Takes the place of the system's web browser while a test runs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registers this object's Open slot for https URLs, so QDesktopServices::openUrl calls Open
    // instead of starting the system browser. The destructor unregisters it so later tests get the
    // normal handler back.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    // Collects every URL handed over, in order; its size counts how many links left the page.
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

TEST_F(RulesPage, CaptionsAndThePage) {
    TRulersForm form(path_);
    EXPECT_EQ(form.windowTitle().toStdString(), "Help");
    EXPECT_EQ(ButtonText(form, "OkBitBtn"), "Ok");
    auto* browser = Child<QTextBrowser>(form, "RulersHTML");
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Rules")));
    // The source is compared as the local-file URL of the absolute path, which is how the page was
    // loaded.
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(QFileInfo(path_).absoluteFilePath()));
    EXPECT_GE(form.minimumSize().width(), 200);
    EXPECT_GE(form.minimumSize().height(), 200);
}

TEST_F(RulesPage, ResizingKeepsOkCentredAndThePageFillingTheRest) {
    TRulersForm form(path_);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* ok = Child<QPushButton>(form, "OkBitBtn");
    auto* browser = Child<QTextBrowser>(form, "RulersHTML");
    // Sizes both larger and smaller than the first check that the layout is recomputed on every
    // resize, not fixed once.
    for (const QSize size : {QSize(616, 401), QSize(300, 250), QSize(801, 677)}) {
        form.resize(size);
        const int w = form.width();
        const int h = form.height();
        // Centring uses integer division: a 75-wide button in a 616-wide form sits at x = (616 -
        // 75) / 2 = 270.
        EXPECT_EQ(ok->x(), (w - ok->width()) / 2);
        EXPECT_EQ(ok->y() + ok->height(), h - 10);
        // The page keeps a 5px margin on the left, right and top. Its height of ok->y() - 15 makes
        // it end at ok->y() - 10, leaving 10px above the button.
        EXPECT_EQ(browser->geometry(), QRect(5, 5, w - 10, ok->y() - 15));
    }
}

TEST_F(RulesPage, OutsideLinksGoToTheSystemBrowserAnchorsStayInside) {
    UrlCatcher catcher;
    TRulersForm form(path_);
    form.resize(616, 401);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* browser = Child<QTextBrowser>(form, "RulersHTML");
    // The page URL is kept so the checks below can show that neither link replaced the document.
    const QUrl page = browser->source();

    // The https link must reach the catcher exactly once, while the browser stays on the same
    // page.
    ClickLink(browser, QStringLiteral("outside link"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("https://example.org/reversi")));
    EXPECT_EQ(browser->source(), page);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Rules")));

    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    // The anchor stays inside: the catcher count stays at 1, and the scroll value rises from 0
    // because the target sits 2000px down.
    ClickLink(browser, QStringLiteral("jump"));
    EXPECT_EQ(catcher.opened.size(), 1);
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Rules")));
}

TEST_F(RulesPage, EscAndEnterClose) {
    // Each key is sent once to the form and once to the OK button, with a fresh form each time, so
    // every pairing starts from an open window.
    for (const auto key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        for (const bool onButton : {false, true}) {
            TRulersForm form(path_);
            form.open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            // The casts give both branches of the conditional one pointer type.
            QWidget* target = onButton ? static_cast<QWidget*>(Child<QPushButton>(form, "OkBitBtn"))
                                       : static_cast<QWidget*>(&form);
            QTest::keyClick(target, key);
            EXPECT_FALSE(form.isVisible()) << key << " " << onButton;
        }
    }
}

TEST(RulesPageMissing, ShowsAClearMessageAndStillOpens) {
    QTemporaryDir dir;
    // The DATA subfolder is never created, so the path is missing.
    const QString missing = dir.filePath(QStringLiteral("DATA/readme.htm"));
    TRulersForm form(missing);
    form.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString text = Child<QTextBrowser>(form, "RulersHTML")->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("could not be found"))) << text.toStdString();
    // The message names the path in native separators, so on Windows the expected text carries
    // backslashes.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(missing))) << text.toStdString();
    QTest::mouseClick(Child<QPushButton>(form, "OkBitBtn"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST(RulesPageMissing, AFolderInPlaceOfThePageIsNoPage) {
    QTemporaryDir dir;
    // A folder with the page's name exists at that path; the form must still treat it as no page.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("readme.htm")));
    TRulersForm form(dir.filePath(QStringLiteral("readme.htm")));
    EXPECT_TRUE(Child<QTextBrowser>(form, "RulersHTML")
                    ->toPlainText()
                    .contains(QStringLiteral("could not be found")));
}

TEST(OwnRulesPage, CoversBothFieldsAndEveryAnchorExists) {
    // The shipped page must be found at DefaultPagePath, ending in DATA/readme.htm.
    const QString path = TRulersForm::DefaultPagePath();
    ASSERT_TRUE(path.endsWith(QStringLiteral("DATA/readme.htm"))) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("8 x 8")));
    EXPECT_TRUE(html.contains(QStringLiteral("10 x 10")));
    // Every link inside the page has its target; every other link leaves by https.
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (auto m = link.globalMatch(html); m.hasNext();) {
        const QString target = m.next().captured(1);
        ++links;
        // An in-page link such as #x needs name="x" somewhere in the HTML; mid(1) drops the '#'.
        if (target.startsWith(QLatin1Char('#'))) {
            EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(target.mid(1))))
                << target.toStdString();
        } else {
            EXPECT_TRUE(target.startsWith(QStringLiteral("https://"))) << target.toStdString();
        }
    }
    // Requiring at least one link keeps the loop above from passing vacuously.
    EXPECT_GT(links, 0);

    TRulersForm form(path);
    auto* browser = Child<QTextBrowser>(form, "RulersHTML");
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Making a move")));
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("could not be found")));
}

// --- the volume window ---

TEST(VolumeDialog, CaptionsAndSliders) {
    TVolumeDlg dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Setup sound and music volumes");
    EXPECT_EQ(dialog.size(), QSize(353, 149));
    EXPECT_EQ(ButtonText(dialog, "OkBitBtn"), "Ok");
    EXPECT_EQ(ButtonText(dialog, "CancelBitBtn"), "Cancel");
    EXPECT_EQ(Child<QGroupBox>(dialog, "SoundMusicGroupBox")->title().toStdString(),
              "Sound and music volumes");
    EXPECT_EQ(Child<QLabel>(dialog, "SoundLabel")->text().toStdString(), "Sound");
    EXPECT_EQ(Child<QLabel>(dialog, "MusicLabel")->text().toStdString(), "Music");
    // Both sliders run 0 to 255 with a tick mark every 15.
    for (const char* name : {"TrackBarSound", "TrackBarMusic"}) {
        auto* slider = Child<QSlider>(dialog, name);
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 255);
        EXPECT_EQ(slider->tickInterval(), 15);
    }
    EXPECT_TRUE(Child<QPushButton>(dialog, "OkBitBtn")->isDefault());
}

TEST(VolumeDialog, MusicFollowsItsSliderLiveAndOkKeepsBoth) {
    TVolumeDlg dialog;
    QSignalSpy music(&dialog, &TVolumeDlg::MusicVolumeChanged);
    // The arguments are sound then music, as the two getters confirm.
    dialog.SetVolumes(225, 120);
    EXPECT_EQ(dialog.SoundVolume(), 225);
    EXPECT_EQ(dialog.MusicVolume(), 120);
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The spy is cleared after setting and opening so that it counts only the slider moves below.
    music.clear();

    auto* musicBar = Child<QSlider>(dialog, "TrackBarMusic");
    musicBar->setFocus();
    // Right moves one step, 120→121. PageUp then moves a page step, 121→136, so the page step is
    // 15. Each key emits once.
    QTest::keyClick(musicBar, Qt::Key_Right);
    QTest::keyClick(musicBar, Qt::Key_PageUp);
    ASSERT_EQ(music.size(), 2);
    EXPECT_EQ(music[0][0].toInt(), 121);
    EXPECT_EQ(music[1][0].toInt(), 136);

    // The effects slider says nothing while it moves.
    auto* soundBar = Child<QSlider>(dialog, "TrackBarSound");
    soundBar->setFocus();
    // Home drops the sound slider to 0 without any emission on the music signal.
    QTest::keyClick(soundBar, Qt::Key_Home);
    EXPECT_EQ(music.size(), 2);

    QTest::mouseClick(Child<QPushButton>(dialog, "OkBitBtn"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting keeps both slider values, and no extra music emission happens on OK.
    EXPECT_EQ(dialog.SoundVolume(), 0);
    EXPECT_EQ(dialog.MusicVolume(), 136);
    EXPECT_EQ(music.size(), 2);
}

TEST(VolumeDialog, CancelEscAndTheCloseBoxPutBothBack) {
    const std::pair<const char*, std::function<void(TVolumeDlg&)>> closers[] = {
        {"Cancel",
         [](TVolumeDlg& d) {
             QTest::mouseClick(Child<QPushButton>(d, "CancelBitBtn"), Qt::LeftButton);
         }},
        {"Esc", [](TVolumeDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](TVolumeDlg& d) { d.close(); }},
    };
    TVolumeDlg dialog;
    // One dialog serves every closer. SetVolumes at the top of each round resets the starting
    // values the round must return to.
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        dialog.SetVolumes(200, 90);
        // A new spy each round, made before opening, records both the move to 250 and the
        // restoring emission on close.
        QSignalSpy music(&dialog, &TVolumeDlg::MusicVolumeChanged);
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Moving the slider from code also emits, so the first recorded value is 250.
        Child<QSlider>(dialog, "TrackBarMusic")->setValue(250);
        Child<QSlider>(dialog, "TrackBarSound")->setValue(10);
        close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // Cancel, Esc and the close box all end as Rejected.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.SoundVolume(), 200);
        EXPECT_EQ(dialog.MusicVolume(), 90);
        // The music went to 250 and back to what played before.
        ASSERT_EQ(music.size(), 2);
        EXPECT_EQ(music[1][0].toInt(), 90);
    }
}

TEST(VolumeDialog, VolumesOutsideTheRangeAreClamped) {
    TVolumeDlg dialog;
    // Clamping happens in SetVolumes itself: 300 becomes 255 and -5 becomes 0.
    dialog.SetVolumes(300, -5);
    EXPECT_EQ(dialog.SoundVolume(), 255);
    EXPECT_EQ(dialog.MusicVolume(), 0);
    dialog.open();
    // Rejecting restores the clamped values, not the raw ones passed in.
    dialog.reject();
    EXPECT_EQ(dialog.SoundVolume(), 255);
    EXPECT_EQ(dialog.MusicVolume(), 0);
}

// --- pictures to look at ---

TEST(InformationDialogs, Screenshots) {
    const QString dir = qEnvironmentVariable("REVERSI_SCREENSHOTS");
    // Without the variable the test is skipped, so normal runs write no files.
    if (dir.isEmpty()) GTEST_SKIP() << "set REVERSI_SCREENSHOTS to a folder to keep pictures";
    TDayTipForm tip(true, 1000);
    tip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
    EXPECT_TRUE(tip.grab().save(dir + QStringLiteral("/daytip.png")));
    // Stored 0 shows tip 1, giving a second picture with different text.
    TDayTipForm tip2(true, 0);
    tip2.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip2));
    EXPECT_TRUE(tip2.grab().save(dir + QStringLiteral("/daytip2.png")));

    TRulersForm rules(TRulersForm::DefaultPagePath());
    rules.resize(616, 401);
    rules.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rules));
    EXPECT_TRUE(rules.grab().save(dir + QStringLiteral("/rules.png")));
    auto* browser = rules.findChild<QTextBrowser*>();
    // Scrolling halfway captures the middle of the page as well as its top.
    browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum() / 2);
    EXPECT_TRUE(rules.grab().save(dir + QStringLiteral("/rules_middle.png")));
    // A path that does not exist gives a picture of the missing-page message.
    TRulersForm missing(QStringLiteral("/nowhere/DATA/readme.htm"));
    missing.resize(616, 401);
    missing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&missing));
    EXPECT_TRUE(missing.grab().save(dir + QStringLiteral("/rules_missing.png")));

    TChoiceDlg choice;
    choice.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&choice));
    EXPECT_TRUE(choice.grab().save(dir + QStringLiteral("/choice.png")));
    // The choice window is hidden before the volume window is shown and captured.
    choice.hide();

    TVolumeDlg volume;
    volume.SetVolumes(225, 120);
    volume.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&volume));
    EXPECT_TRUE(volume.grab().save(dir + QStringLiteral("/volume.png")));
}

}  // namespace
}  // namespace reversi

#include "InformationDialogsTest.moc"
