// The "Music source" command: folder chooser and the default-folder question.
#include "MusicSource.h"

#include <QFileDialog>

#include "DataFolder.h"
#include "GameMessages.h"

namespace reversi {

// Runs the modal dialog; with ShowDirsOnly it lists folders only, and ReadOnly keeps it from
// offering to create or change any.
std::optional<QString> TDialogFolderChooser::ChooseFolder(QWidget* owner, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(
        owner, MusicSourceCaption(), start, QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    // A cancelled dialog answers an empty string; it becomes nothing here, which lets
    // ChooseMusicSource go on to the default-folder question.
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

QString MusicSourceCaption() { return QStringLiteral("Music source"); }

QString DefaultMusicFolderQuestion() {
    return QStringLiteral("New music folder is not selected.\nSetup default music folder?");
}

QString DefaultMusicFolder(const QString& programFolder) {
    // The default folder is the subfolder MUSIC of whatever graphics::DataFolder answers for the
    // program folder.
    return QString::fromStdString(
        (graphics::DataFolder(programFolder.toStdString()) / "MUSIC").string());
}

QString ChooseMusicSource(TFolderChooser& chooser, TGameMessages& messages, QWidget* owner,
                          const QString& current, const QString& defaultFolder) {
    // The chooser always comes first, and only a cancel reaches the question; a No then keeps
    // `current`.
    if (std::optional<QString> chosen = chooser.ChooseFolder(owner, current)) return *chosen;
    if (messages.Confirm(owner, DefaultMusicFolderQuestion())) return defaultFolder;
    return current;
}

}  // namespace reversi
