/*
 * Builds the update window: a logo, and a two-page stack holding the server choice with an
 * editable address, and the download view with two progress bars and a file list. Below sit a row
 * of bottom-bar buttons and a hidden log panel under the bar. FSteps is constructed with the
 * program folder and this window, and the address field writes into it on every edit. The
 * constructor opens on the download page and fills the server list from the update section of
 * Update.ini.
 */
#include "updater/frm_update.h"

#include "base/ini_file.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "ui/qt_text.h"
#include "updater/frm_about.h"
#include "updater/update_pixmaps.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorax {

namespace {

// Sizes in pixels at 12-pixel text; the base constructor scales them by FontScale.
constexpr int kWidth = 560;
constexpr int kHeight = 390;
constexpr int kLogHeight = 150;

} // namespace

TFrmUpdate::TFrmUpdate(const std::filesystem::path& programFolder, QWidget* parent)
    : TFramelessDialog(QStringLiteral("网络升级程序"), QSize(kWidth, kHeight), parent), FSteps(programFolder, *this) {
    setObjectName(QStringLiteral("FrmUpdate"));
    AddStripClose(QStringLiteral("btnClose"));
    auto* top = new QHBoxLayout(Body());
    top->setContentsMargins(12, 12, 12, 8);
    top->setSpacing(12);
    FLogo = new QLabel(Body());
    FLogo->setObjectName(QStringLiteral("Image1"));
    FLogo->setPixmap(UpdateLogo());
    FLogo->setAlignment(Qt::AlignTop);
    FLogo->setCursor(Qt::PointingHandCursor);
    // Events on the logo reach this window's eventFilter; the pointing-hand cursor marks the logo
    // as clickable.
    FLogo->installEventFilter(this);
    top->addWidget(FLogo);
    FNotebook = new QStackedWidget(Body());
    FNotebook->setObjectName(QStringLiteral("Notebook1"));
    FNotebook->addWidget(BuildFirstPage());
    FNotebook->addWidget(BuildSecondPage());
    // Index 1 is the download page built second.
    FNotebook->setCurrentIndex(1);
    // Connected only after the initial page is set, so the switches made while building do not
    // call PageChanged.
    connect(FNotebook, &QStackedWidget::currentChanged, this, &TFrmUpdate::PageChanged);
    top->addWidget(FNotebook, 1);

    // Buttons appear from the left in the order they are added here; hidden ones take no room in
    // the bar.
    FFinish = AddButton(QStringLiteral("完成升级"), QStringLiteral("btnFinish"));
    FFinish->hide();
    FPrevious = AddButton(QStringLiteral("上一步"), QStringLiteral("btn_pre"));
    FPrevious->hide();
    // Previous starts both hidden and disabled.
    FPrevious->setEnabled(false);
    FNext = AddButton(QStringLiteral("下载文件"), QStringLiteral("btn_next"));
    FNext->setDefault(true);
    FLogButton = AddButton(QStringLiteral("升级日志"), QStringLiteral("Button1"));
    FStop = AddButton(QStringLiteral("中断下载"), QStringLiteral("Button2"));
    // Stop starts disabled.
    FStop->setEnabled(false);
    connect(FNext, &QPushButton::clicked, this, &TFrmUpdate::NextClicked);
    connect(FPrevious, &QPushButton::clicked, this, &TFrmUpdate::PreviousClicked);
    connect(FStop, &QPushButton::clicked, this, &TFrmUpdate::StopClicked);
    connect(FLogButton, &QPushButton::clicked, this, &TFrmUpdate::ToggleLog);
    BuildLogPanel();
    FillServers();
}

QWidget* TFrmUpdate::BuildFirstPage() {
    auto* page = new QWidget(FNotebook);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("选择升级服务器："), page));
    FServers = new QListWidget(page);
    FServers->setObjectName(QStringLiteral("ListBox_servers"));
    connect(FServers, &QListWidget::itemClicked, this, &TFrmUpdate::ServerClicked);
    layout->addWidget(FServers, 1);
    layout->addWidget(new QLabel(QStringLiteral("服务器地址："), page));
    FUrl = new QLineEdit(page);
    FUrl->setObjectName(QStringLiteral("Edt_url"));
    connect(FUrl, &QLineEdit::textChanged, this,
            [this](const QString& text) { FSteps.SetUrlText(text.toStdString()); });
    layout->addWidget(FUrl);
    return page;
}

QWidget* TFrmUpdate::BuildSecondPage() {
    auto* page = new QWidget(FNotebook);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("下载数据量："), page), 0, 0);
    FFileBar = new QProgressBar(page);
    FFileBar->setObjectName(QStringLiteral("ProgressBar1"));
    grid->addWidget(FFileBar, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("升级进度："), page), 1, 0);
    FGauge = new QProgressBar(page);
    FGauge->setObjectName(QStringLiteral("Gauge_process"));
    grid->addWidget(FGauge, 1, 1);
    FFiles = new QTreeWidget(page);
    FFiles->setObjectName(QStringLiteral("ListView_files"));
    FFiles->setRootIsDecorated(false);
    FFiles->setHeaderLabels({QStringLiteral("文件名"), QStringLiteral("修改日期"), QStringLiteral("本地状态")});
    // Column widths are fixed pixel values and are not scaled with the font.
    FFiles->setColumnWidth(0, 180);
    FFiles->setColumnWidth(1, 110);
    FFiles->setColumnWidth(2, 68);
    grid->addWidget(FFiles, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    return page;
}

void TFrmUpdate::BuildLogPanel() {
    // The log sits below the button bar, in the frame's column.
    QWidget* bar = FNext->parentWidget();
    auto* column = qobject_cast<QVBoxLayout*>(bar->parentWidget()->layout());
    FLogPanel = new QWidget(bar->parentWidget());
    FLogPanel->setObjectName(QStringLiteral("Panel_log"));
    FLogPanel->setFixedHeight(kLogHeight);
    auto* layout = new QVBoxLayout(FLogPanel);
    layout->setContentsMargins(8, 6, 8, 8);
    FMemo = new QPlainTextEdit(FLogPanel);
    FMemo->setObjectName(QStringLiteral("Memo1"));
    FMemo->setReadOnly(true);
    layout->addWidget(FMemo);
    // If the frame's layout is not a QVBoxLayout, the panel is created but never laid out.
    if (column)
        column->addWidget(FLogPanel);
    FLogPanel->hide();
}

void TFrmUpdate::FillServers() {
    TIniFile ini(FSteps.ProgramFolder() / "Update.ini");
    // Each key of the [update] section becomes one list item, in the order ReadSection returns
    // them; the values are not read here.
    for (const std::string& key : ini.ReadSection("update"))
        FServers->addItem(ToQString(key));
}

} // namespace vorax
