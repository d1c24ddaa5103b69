#include "RulersUnit.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include "DataFolder.h"
#include "DialogIcons.h"
#include "PictureSets.h"
#include "RegularFile.h"

namespace reversi {

TRulersForm::TRulersForm(const QString& pagePath, QWidget* parent) : TInformationDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(200, 200);
    resize(616, 401);
    setWindowTitle(QStringLiteral("Help"));

    RulersHTML = new QTextBrowser(this);
    RulersHTML->setObjectName(QStringLiteral("RulersHTML"));
    // Anchors within the page move inside it; web addresses go to the system's browser.
    RulersHTML->setOpenExternalLinks(true);

    OkBitBtn = new QPushButton(QStringLiteral("Ok"), this);
    OkBitBtn->setObjectName(QStringLiteral("OkBitBtn"));
    OkBitBtn->resize(89, 25);
    OkBitBtn->setDefault(true);
    SetGlyph(*OkBitBtn, DialogGlyph::Ok);
    connect(OkBitBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The page is looked at the way every outside file is: opened without
    // waiting and kept only when it is a regular file this user may read.
    const QFileInfo page(pagePath);
    if (OpenRegularFile(std::filesystem::path(QFile::encodeName(pagePath).toStdString())).Ok()) {
        RulersHTML->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
    } else {
        RulersHTML->setPlainText(QStringLiteral("The rules page could not be found:\n%1\n\n"
                                                "It belongs in the program's data folder.")
                                     .arg(QDir::toNativeSeparators(pagePath)));
    }
    FormResize();
    OkBitBtn->setFocus();
}

QString TRulersForm::DefaultPagePath() {
    const auto path = graphics::DataFolder() / "readme.htm";
    return QString::fromStdString(path.string());
}

void TRulersForm::FormResize() {
    const int w = width();
    const int h = height();
    OkBitBtn->move((w - OkBitBtn->width()) / 2, h - OkBitBtn->height() - 10);
    RulersHTML->setGeometry(5, 5, w - 10, OkBitBtn->y() - 15);
}

void TRulersForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    FormResize();
}

}  // namespace reversi
