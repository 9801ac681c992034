/*
 * Converts one document to PDF by running LibreOffice's soffice headless, with a private user
 * profile inside the output folder. Convert blocks until soffice finishes or the timeout passes,
 * polling every 100 ms while the UI keeps processing events. It accepts the result only if the
 * process exited normally with code 0 and the expected PDF passes IsPdfFile; every other outcome
 * fills `error` and returns nothing.
 */
#include "documents/word_to_pdf.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "documents/big_text_inputs.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vorax {

namespace fs = std::filesystem;

namespace {

// A large document takes LibreOffice a while on a slow machine; a hung one must not hold the window for ever.
constexpr int kConvertTimeoutMs = 180000;

QString Native(const fs::path& path) {
    // QString::fromStdString reads the path's narrow string as UTF-8.
    return QString::fromStdString(path.string());
}

} // namespace

fs::path TWordToPdf::Program() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // An empty path means soffice was not found on PATH.
    return found.isEmpty() ? fs::path() : fs::path(found.toStdString());
}

std::optional<fs::path> TWordToPdf::Convert(const fs::path& document, const fs::path& outFolder, std::string& error) {
    const fs::path program = Program();
    if (program.empty()) {
        error = Gbk("没有安装LibreOffice，无法转换WORD文档，请自行转换为PDF文件后导入！");
        return std::nullopt;
    }
    const fs::path profile = outFolder / "profile";
    QProcess soffice;
    soffice.setProgram(Native(program));
    // UserInstallation expects a file URL, hence QUrl::fromLocalFile on the profile folder.
    soffice.setArguments({"-env:UserInstallation=" + QUrl::fromLocalFile(Native(profile)).toString(), "--headless",
                          "--norestore", "--convert-to", "pdf", "--outdir", Native(outFolder), Native(document)});
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    soffice.start();
    QDeadlineTimer deadline(kConvertTimeoutMs);
    // If the process never starts, the loop is skipped and the failure message follows.
    bool finished = soffice.waitForStarted();
    while (finished && !soffice.waitForFinished(100)) {
        Ui().ProcessEvents();
        // Once the deadline passes, the process is killed and waited for, and finished = false
        // ends the loop and leads to the error.
        if (deadline.hasExpired()) {
            soffice.kill();
            soffice.waitForFinished();
            finished = false;
        }
    }
    // soffice names its output after the document's stem: "plan.docx" gives "plan.pdf" in
    // outFolder.
    const fs::path pdf = outFolder / (document.stem().string() + ".pdf");
    if (!finished || soffice.exitStatus() != QProcess::NormalExit || soffice.exitCode() != 0 || !IsPdfFile(pdf)) {
        error = Gbk("LibreOffice未能把“") + Gbk(document.filename().string()) +
                Gbk("”转换为PDF文件，请确认它是能打开的WORD文档，或自行转换后导入！");
        return std::nullopt;
    }
    return pdf;
}

} // namespace vorax
