// The icons of the menu items and of the style sub-menus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

#include "DataFolder.h"
#include "MainWindow.h"
#include "MenuIcons.h"

namespace reversi {

namespace {
// The style sub-menus draw their icons at 32 x 32.
class LargeIconStyle : public QProxyStyle {
public:
    // Qt asks this for each metric; only the menu icon size is changed, everything else comes from
    // the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // Menus take their item icon size from PM_SmallIconSize, so the sub-menus given this style
        // draw their icons at 32 x 32.
        if (metric == PM_SmallIconSize) return 32;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
}  // namespace

// First each listed item gets its painted icon, then checkable items get the tick drawn over that
// icon, and last the style sub-menu items get their own icons.
void TReversiForm::SetMenuIcons() {
    const std::pair<QAction*, MenuIcon> items[] = {
        {NewGameItem, MenuIcon::NewGame},
        {HintItem, MenuIcon::Hint},
        {OptionsItem, MenuIcon::Settings},
        {ExitItem, MenuIcon::Exit},
        {Animation1, MenuIcon::Animation},
        {Sound1, MenuIcon::Sound},
        {Music1, MenuIcon::Music},
        {Soundvolume1, MenuIcon::Volume},
        {Musicsource1, MenuIcon::MusicFolder},
        {NetMenuConnect, MenuIcon::Call},
        {NetMenuListing, MenuIcon::Listen},
        {NetMenuDisconnect, MenuIcon::Disconnect},
        {NetMenuSendMessage, MenuIcon::Message},
        {NetMenuShowIP, MenuIcon::ShowIP},
        {ListMenuUndoMove, MenuIcon::Undo},
        {ListMenuRedoMove, MenuIcon::Redo},
        {ShowMoves1, MenuIcon::ShowMoves},
        {ListMenuSave, MenuIcon::Save},
        {ListMenuLoad, MenuIcon::Open},
        {RulersItem, MenuIcon::Rules},
        {DayTipMenuItem, MenuIcon::DayTip},
        {Statistics1, MenuIcon::Statistics},
        {AboutItem, MenuIcon::About},
    };
    for (const auto& [item, kind] : items) item->setIcon(PaintMenuIcon(kind));
    // Every item that can be ticked shows its tick over its icon.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        // findChildren also finds nested sub-menus; this runs after the loop above so listed items
        // already have icons, and items without an icon are left as they are.
        for (QAction* item : menu->actions())
            if (item->isCheckable() && !item->icon().isNull())
                item->setIcon(WithCheckMark(item->icon()));
    }

    // The style items show their style at 32 x 32.
    const QString dataFolder = QString::fromStdString(graphics::DataFolder().string());
    SelFig1->setIcon(FigureStyleIcon(dataFolder));
    // Unlike the figure, help and border icons, the cursor icons need no data folder, only the
    // index.
    SelCur1->setIcon(CursorStyleIcon(0));
    SelCur2->setIcon(CursorStyleIcon(1));
    SelHlp1->setIcon(HelpStyleIcon(dataFolder));
    SelBrdr1->setIcon(BorderStyleIcon(dataFolder, 0));
    SelBrdr2->setIcon(BorderStyleIcon(dataFolder, 1));
    // One style object serves all four sub-menus; setStyle does not take ownership, so the window
    // as parent deletes it.
    auto* large = new LargeIconStyle;
    large->setParent(this);
    for (QMenu* styles : {Figures1, Cursor1, Help1, Border1}) styles->setStyle(large);
}

}  // namespace reversi
