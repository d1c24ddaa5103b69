// The main window as a new player sees it: title, menus, status bar, move
// list, its size on both field sizes, hints, and a clean close.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "EngineUnit.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "PlayTestSupport.h"
#include "SideUnit.h"
#include "WaitUntil.h"
#include "WindowChildren.h"

namespace reversi {
namespace {
using test::Child;

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test starts from an empty settings store, so the values one test writes (such as
        // those written when a window closes) never reach the next.
        QSettings().clear();
        // No tip of the day over the windows of these tests.
        QSettings().setValue(QStringLiteral("options/showtips"), QStringLiteral("no"));
    }
    // Returns only after the window is exposed, so sizes, pixels and visibility read right after
    // the call are those of a window on screen.
    std::unique_ptr<TReversiForm> ShowWindow() {
        auto form = std::make_unique<TReversiForm>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // The window's height without its menu bar, which is the board plus the status bar in the size
    // tests below.
    static int ClientHeight(const TReversiForm& form) {
        return form.height() - form.menuBar()->height();
    }
    // A window whose computer (green) thinks at level 9 of the advanced
    // engine after the player's E6. It thinks until the window takes its
    // answer, which needs the event loop: the caller runs none.
    std::unique_ptr<TReversiForm> WindowWhileTheComputerThinks() {
        // The stored values make the computer the answering side, so the player's click starts the
        // search that the following checks wait for.
        test::PlayingWindow::StoreGameValues({.depth = 9, .advanced = true});
        auto form = ShowWindow();
        // The pointer is moved over the square before the click, as a player's mouse would be,
        // then the same square is clicked.
        form->MouseMoveAt(form->SquareCentre(4, 2));
        QTest::mouseClick(form->BoardWidget(), Qt::LeftButton, Qt::NoModifier,
                          form->SquareCentre(4, 2));
        // One stored move is the player's own: the computer's answer is not played yet, because no
        // event loop runs between the click and this check.
        EXPECT_EQ(form->Controller().Status().movesStored, 1);
        EXPECT_TRUE(form->Controller().Thinking()) << "the computer's search did not start";
        return form;
    }

    // The threads of this program's own (the window's search and timers): named
    // as the process, unlike Qt's own threads.
    static int ProgramThreads() {
        // Reads the first line of a task's comm file, which holds the name of that process or
        // thread.
        const auto comm = [](const std::filesystem::path& task) {
            std::ifstream in(task / "comm");
            std::string name;
            std::getline(in, name);
            return name;
        };
        // Counts the entries under /proc/self/task whose name equals the process's own name. This
        // relies on Linux's /proc layout.
        const std::string own = comm("/proc/self");
        int n = 0;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
            if (comm(task.path()) == own) ++n;
        return n;
    }
};

TEST_F(MainWindowTest, StartsWithTitleMenusAndNewGameStatus) {
    auto form = ShowWindow();
    EXPECT_EQ(form->windowTitle().toStdString(), "Zorel Reversi 4.00");
    EXPECT_FALSE(form->LowResolution());

    // The board is drawn: the back buffer is on screen inside the frames, with
    // the four discs of the start position (yellow on D5/E4, green on D4/E5).
    const QImage& screen = form->BoardWidget()->Screen();
    // 528 is two frames of 20 plus eight squares of 61 (40 + 488). The helper below takes the
    // centre of square (x, y) as 20 + x * 61 + 30, so square (3, 3) is sampled at pixel (233,
    // 233).
    ASSERT_EQ(screen.size(), QSize(528, 528));
    auto centreOf = [&](int x, int y) {
        return screen.pixelColor(20 + x * 61 + 30, 20 + y * 61 + 30);
    };
    // The empty corner square is sampled only to show that both disc colours differ from the
    // board's own colour.
    const QColor yellow = centreOf(3, 3), green = centreOf(4, 3), empty = centreOf(0, 0);
    EXPECT_GT(yellow.red(), yellow.blue() + 60) << "yellow disc on D5";
    EXPECT_GT(green.green(), green.red()) << "green disc on E5";
    // The start position is diagonal: each colour must match at its second square, with exact
    // pixel equality.
    EXPECT_EQ(centreOf(4, 4), yellow);
    EXPECT_EQ(centreOf(3, 4), green);
    EXPECT_NE(empty, yellow);
    EXPECT_NE(empty, green);

    QStringList menus;
    for (QAction* a : form->menuBar()->actions()) menus << a->text();
    // The titles are joined into one string, so the check covers their order as well as their
    // texts.
    EXPECT_EQ(menus.join(QLatin1Char(',')).toStdString(), "Game,Media,Network,Match,Info");

    EXPECT_EQ(form->StatusPanelText(0).toStdString(), "Yellow is moving");
    EXPECT_EQ(form->StatusPanelText(1).toStdString(), "Yellow 2 : Green 2");
    EXPECT_EQ(form->StatusPanelText(2).toStdString(), "Move 0/0");
    EXPECT_EQ(form->Controller().Status().movesStored, 0);
    // The side to move is compared through its cell value, as the controller reports it.
    EXPECT_EQ(ToCell(form->Controller().SideToMove()), 2);
    EXPECT_FALSE(form->Browsing());

    // Undo, redo and both continue buttons start disabled on a new game.
    EXPECT_FALSE(Child<QToolButton>(*form, "SpeedButtonUndo")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>(*form, "SpeedButtonRedo")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>(*form, "SpeedButtonFromThis")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>(*form, "SpeedButtonFromEnd")->isEnabled());
    EXPECT_FALSE(Child<QAction>(*form, "ListMenuUndoMove")->isEnabled());
    EXPECT_FALSE(Child<QAction>(*form, "NetMenuDisconnect")->isEnabled());
    // Not listening by default, and the tick mirrors that.
    EXPECT_FALSE(Child<QAction>(*form, "NetMenuListing")->isChecked());
    EXPECT_TRUE(Child<QWidget>(*form, "MovesListPanel")->isVisible());
    EXPECT_TRUE(Child<QAction>(*form, "ShowMoves1")->isChecked());
}

// One row of the menu: its component, texts, shortcut and initial state,
// and whether choosing it acts yet (checked by WiredMenuItemsAct).
struct MenuRow {
    // The component's object name, used both for the lookup and in failure messages.
    const char* name;
    const char* caption;  // nullptr for a separator
    const char* hint;
    QKeySequence shortcut;
    // The defaults describe a plain, enabled item that does not act yet. A row overrides them in
    // declaration order (checkable, checked, enabled, acts), so setting acts means spelling out
    // all four.
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool acts = false;
};

// Wraps a key combination such as Qt::ALT | Qt::Key_X in a QKeySequence, so the table rows stay
// short.
QKeySequence Keys(QKeyCombination key) { return QKeySequence(key); }

// The whole menu in item order: top-level menus each followed by their items,
// sub-menus each followed by theirs.
const std::vector<std::vector<MenuRow>>& MenuTable() {
    // Built once on first use and shared by the three menu tests. Each inner list starts with its
    // menu's own row; a sub-menu appears twice, once as an item of its parent and once as the head
    // of its own list.
    static const std::vector<std::vector<MenuRow>> table = {
        {{"GameMenu", "Game", "New game, hint, settings, exit...", {}},
         {"NewGameItem", "New", "Start new game", Keys(Qt::Key_F2), false, false, true, true},
         {"HintItem", "Hint", "Show best move", Keys(Qt::Key_F3), false, false, true, true},
         {"OptionsItem", "Settings", "Game settings", Keys(Qt::Key_F4), false, false, true, true},
         {"GameMenuSeparator", nullptr, nullptr, {}},
         {"ExitItem", "Exit", "Exit from game", Keys(Qt::ALT | Qt::Key_X), false, false, true,
          true}},
        {{"Media1", "Media", "Media settings...", {}},
         {"Figures1", "Figures", "Choice figures style", {}},
         {"Cursor1", "Cursor", "Choice cursor style", {}},
         {"Help1", "Help", "Choice help style", {}},
         {"Border1", "Border", "Choice border style", {}},
         {"N2", nullptr, nullptr, {}},
         {"Animation1", "Animation", "Enable or disable animation", Keys(Qt::ALT | Qt::Key_A), true,
          true, true, true},
         {"Sound1", "Sound", "Enable or disable sound", Keys(Qt::ALT | Qt::Key_S), true, true, true,
          true},
         {"Music1", "Music", "Enable or disable music", Keys(Qt::ALT | Qt::Key_M), true, true, true,
          true},
         {"N4", nullptr, nullptr, {}},
         {"Soundvolume1", "Sound volume", "Adjust music and sound effects volumes...",
          Keys(Qt::CTRL | Qt::Key_Q)},
         {"Musicsource1", "Music source", "Select folder where music files are placed...",
          Keys(Qt::CTRL | Qt::Key_W)}},
        {{"Figures1", "Figures", "Choice figures style", {}},
         {"SelFig1", "Zorel Amber", "Zorel Amber style figures", {}}},
        {{"Cursor1", "Cursor", "Choice cursor style", {}},
         {"SelCur1", "Classic Cursor", "Classic style cursor", {}, false, false, true, true},
         {"SelCur2", "Flaming Cursor", "Flaming style cursor", {}, false, false, true, true}},
        {{"Help1", "Help", "Choice help style", {}},
         {"SelHlp1", "Zorel Help", "Zorel style help", {}}},
        {{"Border1", "Border", "Choice border style", {}},
         {"SelBrdr1", "Hidden Power", "Hidden Power style border", {}, false, false, true, true},
         {"SelBrdr2", "Dark Place", "Dark Place style border", {}, false, false, true, true}},
        {{"NetMenu", "Network", "Network play...", {}},
         {"NetMenuConnect", "Call", "Call remote player", Keys(Qt::Key_F5)},
         // Ticked while listening; listening is on by default.
         {"NetMenuListing", "Allow call", "Allow remote player to call you",
          Keys(Qt::ALT | Qt::Key_L), true, true},
         {"NetMenuDisconnect", "Disconnect", "Disconnect from remote player",
          Keys(Qt::CTRL | Qt::Key_F6), false, false, false},
         {"N6", nullptr, nullptr, {}},
         {"NetMenuSendMessage", "Message", "Send a message to remote player", Keys(Qt::Key_F7),
          false, false, false},
         {"N3", nullptr, nullptr, {}},
         {"NetMenuShowIP", "Get IP address", "Get and display IP address for this computer",
          Keys(Qt::CTRL | Qt::Key_F7)}},
        {{"ListMenu", "Match", "Undo, redo, show and hide moves...", {}},
         {"ListMenuUndoMove", "Undo move", "Undo last move", Keys(Qt::CTRL | Qt::Key_Z), false,
          false, false, true},
         {"ListMenuRedoMove", "Redo move", "Redo to next move", Keys(Qt::CTRL | Qt::Key_X), false,
          false, false, true},
         {"ShowMoves1", "Show moves", "Show or hide moves list", Keys(Qt::Key_F8), true, true, true,
          true},
         {"N1", nullptr, nullptr, {}},
         {"ListMenuSave", "Save...", "Save match", Keys(Qt::CTRL | Qt::Key_S), false, false, true,
          true},
         {"ListMenuLoad", "Open...", "Open saved match", Keys(Qt::CTRL | Qt::Key_L), false, false,
          true, true}},
        {{"HelpMenu", "Info", "Information...", {}},
         {"RulersItem", "Help", "Display short game information", Keys(Qt::Key_F1), false, false,
          true, true},
         {"DayTipMenuItem", "Tip Of The Day", "Shows Tip Of The Day dialog box",
          Keys(Qt::CTRL | Qt::Key_F1), false, false, true, true},
         {"Statistics1", "Statistics", "Display statistics", Keys(Qt::Key_F9), false, false, true,
          true},
         {"HelpMenuSeparator", nullptr, nullptr, {}},
         {"AboutItem", "About", "Show about box", {}}},
    };
    // The reference stays valid for the whole run because the table is a function-local static.
    return table;
}

// The action of a row: an item's own action or a sub-menu's header.
QAction* RowAction(const QWidget& form, const char* name) {
    // A sub-menu is a QMenu child, and its parent's actions list holds its menuAction. The QMenu
    // lookup is therefore tried first, and only then a plain QAction of that name.
    if (auto* menu = form.findChild<QMenu*>(QString::fromLatin1(name))) return menu->menuAction();
    return Child<QAction>(form, name);
}

TEST_F(MainWindowTest, MenuItemsCarryTheirCaptionsHintsAndShortcuts) {
    // The window is built but never shown: these checks read only menu and dialog properties.
    auto form = std::make_unique<TReversiForm>();
    QStringList topLevel;
    for (const auto& menuRows : MenuTable()) {
        const MenuRow& head = menuRows.front();
        auto* menu = Child<QMenu>(*form, head.name);
        EXPECT_EQ(menu->title().toStdString(), head.caption);
        EXPECT_EQ(menu->menuAction()->statusTip().toStdString(), head.hint) << head.name;
        // Only menus whose action sits directly on the menu bar count as top level. The style
        // sub-menus fail this test and are left out of the list.
        if (form->menuBar()->actions().contains(menu->menuAction()))
            topLevel << QString::fromLatin1(head.name);
        // The items, in order, exactly those of the table.
        QStringList expected, actual;
        // The first row is the menu's head, so the expected items start at index one.
        for (std::size_t i = 1; i < menuRows.size(); ++i)
            expected << QString::fromLatin1(menuRows[i].name);
        for (QAction* a : menu->actions()) {
            // A sub-menu entry is named by its QMenu's object name, because that is the name the
            // table gives it.
            actual << (a->menu() != nullptr ? a->menu()->objectName() : a->objectName());
        }
        EXPECT_EQ(actual.join(QLatin1Char(',')).toStdString(),
                  expected.join(QLatin1Char(',')).toStdString());
        for (std::size_t i = 1; i < menuRows.size(); ++i) {
            const MenuRow& row = menuRows[i];
            // Separators are looked up by name as well. They must be separators with empty text,
            // and their other fields are not compared.
            QAction* item = RowAction(*form, row.name);
            if (row.caption == nullptr) {
                EXPECT_TRUE(item->isSeparator()) << row.name;
                EXPECT_TRUE(item->text().isEmpty()) << row.name;
                continue;
            }
            EXPECT_EQ(item->text().toStdString(), row.caption) << row.name;
            EXPECT_EQ(item->statusTip().toStdString(), row.hint) << row.name;
            // Rows without a shortcut carry an empty QKeySequence, so they also check that no
            // shortcut is set.
            EXPECT_EQ(item->shortcut(), row.shortcut) << row.name;
            EXPECT_EQ(item->isCheckable(), row.checkable) << row.name;
            // "Allow call" is ticked exactly while listening, which needs a free port.
            if (std::string(row.name) != "NetMenuListing") {
                EXPECT_EQ(item->isChecked(), row.checked) << row.name;
            }
            EXPECT_EQ(item->isEnabled(), row.enabled) << row.name;
        }
    }
    // Collected in table order, so this checks which menus reach the bar and the order in which
    // the table lists them.
    EXPECT_EQ(topLevel.join(QLatin1Char(',')).toStdString(),
              "GameMenu,Media1,NetMenu,ListMenu,HelpMenu");
    // The style sub-menus hold exactly their items.
    EXPECT_EQ(Child<QMenu>(*form, "Figures1")->actions().size(), 1);
    EXPECT_EQ(Child<QMenu>(*form, "Cursor1")->actions().size(), 2);
    EXPECT_EQ(Child<QMenu>(*form, "Help1")->actions().size(), 1);
    EXPECT_EQ(Child<QMenu>(*form, "Border1")->actions().size(), 2);
    // Five Game items: New, Hint, Settings, the separator and Exit.
    EXPECT_EQ(Child<QMenu>(*form, "GameMenu")->actions().size(), 5);
    EXPECT_EQ(Child<QMenu>(*form, "Media1")->actions().size(), 11);
    EXPECT_EQ(Child<QMenu>(*form, "NetMenu")->actions().size(), 7);
    EXPECT_EQ(Child<QMenu>(*form, "ListMenu")->actions().size(), 6);
    EXPECT_EQ(Child<QMenu>(*form, "HelpMenu")->actions().size(), 5);
    // The tool-bar buttons and the two file dialogs.
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"SpeedButtonUndo", "Undo move"},
        {"SpeedButtonRedo", "Redo move"},
        {"SpeedButtonFromThis", "Continue from this position"},
        {"SpeedButtonFromEnd", "Continue from last position"},
    };
    // Each button is checked twice, for the tooltip shown on hover and for the status-bar hint.
    for (const auto& [name, hint] : buttons) {
        EXPECT_EQ(Child<QToolButton>(*form, name)->toolTip().toStdString(), hint);
        EXPECT_EQ(Child<QToolButton>(*form, name)->statusTip().toStdString(), hint);
    }
    // The open and save setups differ only in title and save mode; both use the same game-file
    // filter.
    EXPECT_EQ(form->OpenDialogSetup().Title.toStdString(), "Open...");
    EXPECT_EQ(form->SaveDialogSetup().Title.toStdString(), "Save...");
    EXPECT_FALSE(form->OpenDialogSetup().Save);
    EXPECT_TRUE(form->SaveDialogSetup().Save);
    EXPECT_EQ(form->OpenDialogSetup().Filter.toStdString(), "Zorel Reversi games (*.kzv)");
    EXPECT_EQ(form->SaveDialogSetup().Filter.toStdString(), "Zorel Reversi games (*.kzv)");
}

TEST_F(MainWindowTest, MenuItemsShowIconsAndTheStyleItemsTheirStyles) {
    auto form = std::make_unique<TReversiForm>();
    const QStringList styleItems = {"SelFig1", "SelCur1",  "SelCur2",
                                    "SelHlp1", "SelBrdr1", "SelBrdr2"};
    QList<QImage> styleImages;
    for (const auto& menuRows : MenuTable()) {
        for (std::size_t i = 1; i < menuRows.size(); ++i) {
            const MenuRow& row = menuRows[i];
            // Separators and sub-menu headers are skipped, so only real items must carry icons.
            if (row.caption == nullptr || form->findChild<QMenu*>(QString::fromLatin1(row.name)))
                continue;
            const QIcon icon = Child<QAction>(*form, row.name)->icon();
            ASSERT_FALSE(icon.isNull()) << row.name;
            const bool style = styleItems.contains(QString::fromLatin1(row.name));
            // Style items carry 32-pixel previews and every other item a 16-pixel icon. The icon
            // must offer exactly that size among its available sizes.
            const QSize size = style ? QSize(32, 32) : QSize(16, 16);
            EXPECT_TRUE(icon.availableSizes().contains(size)) << row.name;
            const QImage image = icon.pixmap(size).toImage();
            // Something is drawn: more than one colour.
            std::set<QRgb> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
            // A style preview must hold at least three colours, while any other icon needs just
            // two to show something drawn.
            EXPECT_GT(colours.size(), style ? 2U : 1U) << row.name;
            if (style) styleImages << image;
        }
    }
    // Each style looks different from the others.
    ASSERT_EQ(styleImages.size(), styleItems.size());
    // Every pair is compared once: six style images give 15 pairs. The names in the message point
    // to the pair that matched.
    for (int a = 0; a < styleImages.size(); ++a)
        for (int b = a + 1; b < styleImages.size(); ++b)
            EXPECT_NE(styleImages[a], styleImages[b])
                << styleItems[a].toStdString() << " " << styleItems[b].toStdString();
    // The style sub-menus show them at full size.
    EXPECT_EQ(Child<QMenu>(*form, "Cursor1")->style()->pixelMetric(QStyle::PM_SmallIconSize), 32);
    EXPECT_EQ(Child<QMenu>(*form, "GameMenu")->style()->pixelMetric(QStyle::PM_SmallIconSize), 16);
}

// Each item marked as acting, chosen from the menu of a window whose modal
// windows are recorded, does its job.
// Chooses the style item `from`, then `to`, and expects the cursor (or
// border) style `style`.
void ExpectStyle(test::PlayingWindow& w, const char* from, const char* to, int style, bool cursor) {
    // Triggering the other style first means the final choice is always a change, whatever style
    // the window started with.
    Child<QAction>(*w.form, from)->trigger();
    Child<QAction>(*w.form, to)->trigger();
    // Waits on test::WaitForPictures before reading the settings, so the check runs after the
    // picture loading the style change starts.
    test::WaitForPictures(*w.form);
    const Settings& s = w.form->CurrentSettings();
    // `cursor` selects which setting holds the result: CursorStyle for the cursor items,
    // BoardBorderStyle for the border items.
    EXPECT_EQ(cursor ? s.CursorStyle : s.BoardBorderStyle, style);
}

TEST(MenuItems, WiredMenuItemsAct) {
    using Check = std::function<void(test::PlayingWindow&)>;
    // Keyed by the row name from the menu table. Each lambda drives one fresh window and checks
    // the visible effect of its item.
    const std::map<std::string, Check> checks = {
        {"NewGameItem",
         [](test::PlayingWindow& w) {
             const auto legal = w.LegalSquares();
             w.ClickSquare(legal.front().first, legal.front().second);
             // An ASSERT inside the lambda only returns from the lambda. The test body still goes
             // on to the next item.
             ASSERT_GT(w.Game().Status().movesStored, 0);
             Child<QAction>(*w.form, "NewGameItem")->trigger();
             EXPECT_EQ(w.Game().Status().movesStored, 0);
         }},
        {"HintItem",
         [](test::PlayingWindow& w) {
             // The recorded dialog declines the hint question, so the hint itself is never shown
             // and only the question is recorded.
             w.messages->answer = false;
             Child<QAction>(*w.form, "HintItem")->trigger();
             EXPECT_EQ(w.messages->questions, QStringList{HintPracticeQuestion()});
         }},
        {"ExitItem",
         [](test::PlayingWindow& w) {
             Child<QAction>(*w.form, "ExitItem")->trigger();
             EXPECT_FALSE(w.form->isVisible());
         }},
        {"RulersItem",
         [](test::PlayingWindow& w) {
             Child<QAction>(*w.form, "RulersItem")->trigger();
             EXPECT_EQ(w.messages->rules.size(), 1U);
         }},
        {"DayTipMenuItem",
         [](test::PlayingWindow& w) {
             // Counted relative to the tips already recorded, since the start-up tip is in the
             // list before the item is chosen.
             const std::size_t before = w.messages->tips.size();
             Child<QAction>(*w.form, "DayTipMenuItem")->trigger();
             EXPECT_EQ(w.messages->tips.size(), before + 1);
         }},
        {"Statistics1",
         [](test::PlayingWindow& w) {
             Child<QAction>(*w.form, "Statistics1")->trigger();
             EXPECT_EQ(w.messages->statistics.size(), 1U);
         }},
        {"OptionsItem",
         [](test::PlayingWindow& w) {
             Child<QAction>(*w.form, "OptionsItem")->trigger();
             EXPECT_EQ(w.messages->settingsShown, 1);
         }},
        {"SelCur1", [](test::PlayingWindow& w) { ExpectStyle(w, "SelCur2", "SelCur1", 0, true); }},
        {"SelCur2", [](test::PlayingWindow& w) { ExpectStyle(w, "SelCur1", "SelCur2", 1, true); }},
        {"SelBrdr1",
         [](test::PlayingWindow& w) { ExpectStyle(w, "SelBrdr2", "SelBrdr1", 0, false); }},
        {"SelBrdr2",
         [](test::PlayingWindow& w) { ExpectStyle(w, "SelBrdr1", "SelBrdr2", 1, false); }},
        {"Animation1",
         [](test::PlayingWindow& w) {
             const bool before = w.form->CurrentSettings().AnimationOn;
             Child<QAction>(*w.form, "Animation1")->trigger();
             EXPECT_NE(w.form->CurrentSettings().AnimationOn, before);
         }},
        {"Sound1",
         [](test::PlayingWindow& w) {
             const bool before = w.form->CurrentSettings().SoundEffectsOn;
             Child<QAction>(*w.form, "Sound1")->trigger();
             EXPECT_NE(w.form->CurrentSettings().SoundEffectsOn, before);
         }},
        {"Music1",
         [](test::PlayingWindow& w) {
             const bool before = w.form->CurrentSettings().MusicOn;
             Child<QAction>(*w.form, "Music1")->trigger();
             EXPECT_NE(w.form->CurrentSettings().MusicOn, before);
         }},
        {"ShowMoves1",
         [](test::PlayingWindow& w) {
             // The list must be visible first, so a width of zero afterwards can only come from
             // the toggle.
             ASSERT_GT(w.form->MovesListWidth(), 0);
             Child<QAction>(*w.form, "ShowMoves1")->trigger();
             EXPECT_EQ(w.form->MovesListWidth(), 0);
         }},
        {"ListMenuSave",
         [](test::PlayingWindow& w) {
             Child<QAction>(*w.form, "ListMenuSave")->trigger();
             EXPECT_EQ(w.messages->fileDialogs, QStringList{QStringLiteral("Save...")});
         }},
        {"ListMenuLoad",
         [](test::PlayingWindow& w) {
             Child<QAction>(*w.form, "ListMenuLoad")->trigger();
             EXPECT_EQ(w.messages->fileDialogs, QStringList{QStringLiteral("Open...")});
         }},
        {"ListMenuUndoMove",
         [](test::PlayingWindow& w) {
             const auto legal = w.LegalSquares();
             w.ClickSquare(legal.front().first, legal.front().second);
             // Undo after one move leaves the window browsing an earlier position rather than
             // removing the move outright.
             Child<QAction>(*w.form, "ListMenuUndoMove")->trigger();
             EXPECT_TRUE(w.form->Browsing());
         }},
        {"ListMenuRedoMove",
         [](test::PlayingWindow& w) {
             const auto legal = w.LegalSquares();
             w.ClickSquare(legal.front().first, legal.front().second);
             Child<QAction>(*w.form, "ListMenuUndoMove")->trigger();
             ASSERT_TRUE(w.form->Browsing());
             // Redo from the only undone step returns to the last position, which ends browsing.
             Child<QAction>(*w.form, "ListMenuRedoMove")->trigger();
             EXPECT_FALSE(w.form->Browsing());
         }},
    };
    // Built from every row. A sub-menu named twice in the table is stored once, and its acts flag
    // is false in both places.
    std::set<std::string> acting;
    for (const auto& menuRows : MenuTable()) {
        for (const MenuRow& row : menuRows) {
            if (row.acts) acting.insert(row.name);
        }
    }
    // Both directions are checked: a lambda for an item not marked as acting fails here, and an
    // acting item without a lambda fails the ASSERT below.
    for (const auto& [name, check] : checks)
        EXPECT_TRUE(acting.count(name)) << name << " is marked idle";
    for (const std::string& name : acting) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(checks.count(name)) << "no check for " << name;
        // A new window per item, so one check's moves, settings or closed window never reach the
        // next.
        test::PlayingWindow w({});
        // The start-up tip has come and gone.
        ASSERT_TRUE(test::WaitUntil([&] { return !w.messages->tips.empty(); }));
        // at() is safe to call here because the ASSERT above stopped the loop for any name without
        // a check.
        checks.at(name)(w);
    }
}

TEST_F(MainWindowTest, TheMoveListShowsTheMatchRecord) {
    // Two people play: the list holds the one move made.
    test::PlayingWindow::StoreGameValues({.vsComputer = false});
    auto form = ShowWindow();
    QListWidget* list = Child<QListWidget>(*form, "MovesListBox");
    // A new game: only the end line, shown empty and selected.
    ASSERT_EQ(list->count(), 1);
    // The end line is recognised by its UserRole data, not by its text, which is empty.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString().toStdString(), MoveListEndLine);
    EXPECT_TRUE(list->item(0)->text().isEmpty());
    EXPECT_EQ(list->currentRow(), 0);

    // Yellow plays D3 (column 3, row 5 from the top).
    QTest::mouseClick(form->BoardWidget(), Qt::LeftButton, Qt::NoModifier,
                      form->SquareCentre(3, 5));
    // Asserted because the list checks below only make sense after the move was accepted.
    ASSERT_EQ(form->Controller().Status().movesStored, 1);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text().toStdString(), " 1.Yellow ..... D:3");
    // The selection follows the end line, which moved down from row 0 to row 1.
    EXPECT_EQ(list->currentRow(), 1);

    // The record and its list go with the window.
    form.reset();
}

TEST_F(MainWindowTest, ClientSizeFollowsTheRuleOnTheEightField) {
    auto form = ShowWindow();
    // The move list's width depends on the style's scroll bar width, so it is computed rather than
    // fixed.
    const int listWidth = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 172;
    EXPECT_EQ(form->MovesListWidth(), listWidth);
    // With 61-pixel squares the back buffer is 8 * 61 + 40 = 528 pixels wide, and the board widget
    // is 532.
    EXPECT_EQ(form->SquareSize(), 61);
    EXPECT_EQ(form->BoardWidget()->size(), QSize(532, 532));
    EXPECT_EQ(form->centralWidget()->size(), QSize(532 + listWidth, 532));
    EXPECT_EQ(form->width(), 532 + listWidth);
    // The client height is the board plus the status bar, so the move list adds width only.
    EXPECT_EQ(ClientHeight(*form), 532 + form->statusBar()->height());
    EXPECT_GE(form->statusBar()->height(), 20);
    // The move list fills the height beside the board, its buttons at the bottom.
    EXPECT_EQ(Child<QWidget>(*form, "MovesListPanel")->geometry(), QRect(532, 0, listWidth, 532));
    EXPECT_EQ(Child<QFrame>(*form, "BtnsToolBar")->height(), 30);
    EXPECT_EQ(Child<QToolButton>(*form, "SpeedButtonUndo")->size(), QSize(45, 22));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());  // fixed size
}

TEST_F(MainWindowTest, ClientSizeFollowsTheRuleOnTheTenField) {
    auto form = ShowWindow();
    // The window is placed at a known position and the events are processed, so the frame geometry
    // read next reflects the move.
    form->move(100, 100);
    QCoreApplication::processEvents();
    const QPoint centre = form->frameGeometry().center();
    // The ten field chosen in the settings dialog.
    auto messages = std::make_unique<test::RecordingMessages>();
    // The dialog hook picks the ten field and returns true, so the settings are taken as if the
    // dialog had been confirmed.
    messages->onEditSettings = [](TSideDlg& d) {
        Child<QRadioButton>(d, "RadioButton8")->setChecked(true);
        return true;
    };
    form->SetGameMessages(std::move(messages));
    Child<QAction>(*form, "OptionsItem")->trigger();
    test::WaitForPictures(*form);
    // Asserted because the size checks below only make sense after the field has changed.
    ASSERT_EQ(form->Controller().BoardSize(), 10);
    QCoreApplication::processEvents();
    // Ten 49-pixel squares give 490 plus the two 20-pixel frames, 530 pixels of back buffer, with
    // the board widget at 534.
    EXPECT_EQ(form->SquareSize(), 49);
    EXPECT_EQ(form->BoardWidget()->size(), QSize(534, 534));
    EXPECT_EQ(form->centralWidget()->size(), QSize(534 + form->MovesListWidth(), 534));
    EXPECT_EQ(form->width(), 534 + form->MovesListWidth());
    EXPECT_EQ(ClientHeight(*form), 534 + form->statusBar()->height());
    // The window keeps its centre (within a pixel of rounding).
    EXPECT_LE((form->frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST_F(MainWindowTest, HintsReplaceThePanelsWhileShown) {
    auto form = ShowWindow();
    // The event is sent directly, just as hovering a menu item would send it, so no real pointer
    // is needed.
    QStatusTipEvent show(QStringLiteral("Start new game"));
    QCoreApplication::sendEvent(form.get(), &show);
    EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), "Start new game");
    // While a hint is shown the permanent panels are hidden, so the hint can take the whole bar.
    EXPECT_FALSE(Child<QLabel>(*form, "StatusPanel0")->isVisible());

    // An empty tip clears the message, and the panels come back with their previous texts.
    QStatusTipEvent clear{QString()};
    QCoreApplication::sendEvent(form.get(), &clear);
    EXPECT_TRUE(form->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(Child<QLabel>(*form, "StatusPanel0")->isVisible());
    EXPECT_EQ(form->StatusPanelText(2).toStdString(), "Move 0/0");
}

TEST_F(MainWindowTest, ExitClosesAndWritesTheCloseSettings) {
    auto form = ShowWindow();
    Child<QAction>(*form, "ExitItem")->trigger();
    EXPECT_FALSE(form->isVisible());
    // Closing ends the game in the controller as well as hiding the window.
    EXPECT_TRUE(form->Controller().GameOver());

    QSettings store;
    // The store was cleared in SetUp, so a file that exists and the values below were written when
    // the window closed.
    EXPECT_TRUE(QFileInfo::exists(store.fileName()));
    EXPECT_EQ(store.value("net/port").toString().toStdString(), "8173");
    EXPECT_EQ(store.value("net/service").toString().toStdString(), "");
    EXPECT_EQ(store.value("net/listn").toString().toStdString(), "no");
    EXPECT_EQ(store.value("options/moves").toString().toStdString(), "yes");
    EXPECT_EQ(store.value("options/call8").toString().toStdString(), "yes");
    EXPECT_EQ(store.value("options/callw").toString().toStdString(), "yes");
    EXPECT_EQ(store.value("options/sound_volume").toString().toStdString(), "225");
    EXPECT_EQ(store.value("options/music_volume").toString().toStdString(), "120");
    // Only the end of the music folder is checked, since the start of the path depends on where
    // the program runs.
    EXPECT_TRUE(store.value("options/music_folder").toString().endsWith("DATA/MUSIC"));

    // Destroying after the close is clean.
    form.reset();
}

TEST_F(MainWindowTest, ClosingWhileTheComputerThinksStopsAndJoinsTheSearch) {
    auto form = WindowWhileTheComputerThinks();
    const auto& game = form->Controller();
    ASSERT_TRUE(game.Thinking());
    // close() returns only after the search has stopped: Thinking() is already false on the next
    // check.
    form->close();
    EXPECT_FALSE(form->isVisible());
    // The search is over and released before the window lets go of anything:
    // no answer is played afterwards.
    EXPECT_FALSE(game.Thinking());
    // Processing the events posted before the close would play the computer's answer if one were
    // still queued. One stored move afterwards shows that none was played.
    ASSERT_TRUE(test::PostedEventsHandled());
    EXPECT_EQ(game.Status().movesStored, 1);
    EXPECT_FALSE(game.Thinking());
    form.reset();
}

TEST_F(MainWindowTest, DestroyingWithoutCloseStillJoinsTheSearch) {
    // The count is taken before the window exists, so it covers only threads that outlive it.
    const int before = ProgramThreads();
    auto form = WindowWhileTheComputerThinks();
    ASSERT_TRUE(form->Controller().Thinking());
    // The search takes milliseconds: it may be over already (its answer not
    // yet taken), and then no thread of it is left to outlive the window.
    if (ProgramThreads() <= before) GTEST_SKIP() << "the search ended before the check";
    // The search ends (stopped) and is joined before the window is gone.
    form.reset();
    // Destroying the window without close() must still stop and join the search thread.
    EXPECT_LE(ProgramThreads(), before) << "a thread outlived the window";
}

TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAreReportedAndTheWindowStillCloses) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file where the organisation's settings folder should be:
    // nothing can be written.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // The settings path is built from XDG_CONFIG_HOME, so this points it into the temporary
    // folder, and the old value is kept for restoring.
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    // The file takes the organisation folder's name, so the settings folder cannot be created and
    // writing fails on close.
    QFile file(dir.filePath(QStringLiteral("Quenwick")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    auto form = ShowWindow();
    QString seen;
    // Answers the error box when it opens during close(): it records the box's text and dismisses
    // it with OK, so close() does not block on the modal box.
    const auto closer = test::ModalAnswer::For<QMessageBox>(
        [&seen](QMessageBox* box) {
            seen = box->text();
            box->done(QMessageBox::Ok);
        },
        "the settings error box");
    form->close();
    // The environment is restored straight after the close, before any check can return early.
    qputenv("XDG_CONFIG_HOME", config);
    EXPECT_FALSE(form->isVisible());
    // Only the start of the text is checked, since the rest may name the path or the reason. The
    // whole text is printed if the check fails.
    EXPECT_TRUE(seen.startsWith(QLatin1String("The settings could not be written")))
        << seen.toStdString();
}

}  // namespace
}  // namespace reversi
