/*
 * Implements the terminal user interface of the upload commands. Every message passes through
 * Translate, which strips control characters, converts GBK to UTF-8 and replaces known server
 * messages with the tool's own advice. The result goes to stderr, prefixed with the command.
 * Progress is printed once for each tenth of the file. Questions are answered from the --continue
 * or --cancel choice, and any other question throws.
 */
#include "cli/terminal_ui.h"

#include "base/control_characters.h"
#include "base/text.h"

#include <cstdio>
#include <stdexcept>

namespace vorax::cli {

namespace {

// The upload's messages start with these words; the rest of each is about buttons of the control.
const std::pair<const char*, const char*> kNotices[] = {
    {"项目申报号与校验码验证失败",
     "the server refused the project number and check code: check --xmaskno and --xmpass"},
    {"上传文件大小与上传文件的断点位置不相等",
     "the server holds a different part of this upload: start again without --resume-from"},
    {"上传文件MD5值", "the package arrived damaged (its MD5 differs): run the upload again"},
    {"主件解析错误", "the server could not read the upload header: a data package (.dat) is uploaded with "
                     "'vorax upload', which adds the header; 'vorax upload-blocks' sends a file as it is"},
    {"附件解析失败", "the server could not open the data package inside the upload: pack it again"},
    {"项目已提交", "the project is submitted on the server: cancel the submission there, then upload again"},
    {"上传过程出现异常", "the server gave an answer the upload does not know"},
    {"取消上传成功", "the earlier upload is forgotten: run without --resume-from to upload anew"},
    {"数据上传中止", "the upload stopped: resume with --resume-from OFFSET --continue"},
    {"上传参数为空", "the server refused the same block ten times: run the upload again"},
    {"上传地址无效", "the server refused --url"},
    {"上传中断", "the upload was interrupted (no answer from the server): check --url and the network, then "
                 "resume with --resume-from OFFSET --continue"},
    {"申报材料上传完毕", "upload complete"},
    {"无法读取上传文件", "cannot read the package"},
};

} // namespace

std::string TTerminalUi::Translate(const std::string& gbk) {
    // The server's text may carry escape sequences: none reaches the terminal.
    const std::string text = Utf8(WithoutControlCharacters(gbk));
    // Entries are tried in table order, and the first prefix that matches wins. The prefixes are
    // compared with the converted UTF-8 text.
    for (const auto& [start, notice] : kNotices) {
        if (!text.starts_with(start))
            continue;
        // A server's answer code or status, after the last "=" or in "HTTP N", is kept.
        if (auto at = text.find("返回值="); at != std::string::npos)
            return std::string(notice) + " (" + text.substr(at + 10) + ")";
        if (auto at = text.find("HTTP "); at != std::string::npos)
            return std::string(notice) + " (HTTP " + std::to_string(std::atoi(text.c_str() + at + 5)) + ")";
        return notice;
    }
    return text;
}

void TTerminalUi::Notice(const std::string& gbk) const {
    std::fprintf(stderr, "vorax %s: %s\n", FCommand.c_str(), Translate(gbk).c_str());
}

TMsgResult TTerminalUi::MessageBox(const TMessage& message) {
    if (message.Buttons == TMsgButtons::Ok) {
        Notice(message.Text);
        return TMsgResult::Ok;
    }
    // The only question of the upload is the confirmation of --cancel.
    if (message.Buttons == TMsgButtons::YesNo && FChoice == TUploadChoice::Cancel)
        return TMsgResult::Yes;
    // Any other question, including Yes/No without --cancel and every Yes/No/Cancel, stops the
    // command with an exception rather than guessing an answer.
    throw std::runtime_error("the upload asked a question no option answers: " +
                             Utf8(WithoutControlCharacters(message.Text)));
}

std::unique_ptr<TWaitDialog> TTerminalUi::ShowWait(const std::string& text, TOwner) {
    struct TSilentWait : TWaitDialog {
        void SetMessage(const std::string&) override {}
        void Repaint() override {}
        void ProgressBegin(long long) override {}
        void Progress(long long) override {}
    };
    // The wait text is printed once; the returned dialog ignores every later update.
    Notice(text);
    return std::make_unique<TSilentWait>();
}

std::unique_ptr<TUploadProgress> TTerminalUi::ShowUploadProgress() {
    // One line for each tenth of the file, not one for each block.
    struct TTenths : TUploadProgress {
        explicit TTenths(std::string command) : Command(std::move(command)) {}
        void SetProgress(long long current, long long total) override {
            // With total 100000 and current 20480, tenth is 2. A line is printed only when the
            // tenth changes, and Shown starts at -1 so the first call always prints. A total of
            // zero or less counts as tenth 0.
            const long long tenth = total > 0 ? current * 10 / total : 0;
            if (tenth == Shown)
                return;
            Shown = tenth;
            std::fprintf(stderr, "vorax %s: sent %lld of %lld bytes\n", Command.c_str(), current, total);
        }
        // The terminal gives no way to abort an upload midway.
        bool Continue() const override { return true; }
        std::string Command;
        long long Shown = -1;
    };
    return std::make_unique<TTenths>(FCommand);
}

TUploadChoice TTerminalUi::AskUploadChoice() {
    // With no choice given on the command line, the question cannot be answered and the command
    // stops.
    if (!FChoice)
        throw std::runtime_error("an earlier upload can be resumed: give --continue or --cancel");
    return *FChoice;
}

} // namespace vorax::cli
