#include "model/analyze_template_file.h"

#include <cstring>
#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "model/xml_io.h"

namespace vorax {

namespace {
constexpr const char* kMainFile = "main.xml";

struct TTextOption {
    const char* Name;
    std::string TTemplateInfo::*Field;
};

const TTextOption kTextOptions[] = {
    {"AwardCaption", &TTemplateInfo::AwardCaption},
    {"AwardName", &TTemplateInfo::AwardName},
    {"TemplateSaveAddress", &TTemplateInfo::TemplateSaveAddress},
    {"TemplateName", &TTemplateInfo::TemplateName},
    {"TemplateGuid", &TTemplateInfo::TemplateGuid},
    {"TemplateVersion", &TTemplateInfo::TemplateVersion},
    {"XMVersion", &TTemplateInfo::XMVersion},
    {"AskNo", &TTemplateInfo::AskNo},
    {"CheckCode", &TTemplateInfo::CheckCode},
    {"TemplateAutoUpdateURL", &TTemplateInfo::TemplateAutoUpdateURL},
    {"TemplateAskNo", &TTemplateInfo::TemplateAskNo},
    {"XMGUID", &TTemplateInfo::XMGUID},
    {"TemplateUploadURL", &TTemplateInfo::TemplateUploadURL},
    {"TemplateWebURL", &TTemplateInfo::TemplateWebURL},
    {"TemplateEditPsd", &TTemplateInfo::TemplateEditPsd},
    {"DesignVersion", &TTemplateInfo::DesignVersion},
    {"Depart", &TTemplateInfo::Depart},
    {"Memo", &TTemplateInfo::Memo},
    {"IsTreeNodeVisible", &TTemplateInfo::IsTreeNodeVisible},
    {"V_CODENAME", &TTemplateInfo::V_CODENAME},
    {"V_TABLENAME", &TTemplateInfo::V_TABLENAME},
    {"V_COLUMNNAME", &TTemplateInfo::V_COLUMNNAME},
    {"GetStandCodeURL", &TTemplateInfo::GetStandCodeURL},
};
} // namespace

pugi::xml_node TAnalyzeTemplateFile::StreamToNode(std::string_view bytes, pugi::xml_document& document,
                                                  std::string_view fileName) {
    return ParseXmlBytes(bytes, document, fileName);
}

void TAnalyzeTemplateFile::ReadMain(std::string_view bytes, TTemplateData& data) {
    pugi::xml_document document;
    pugi::xml_node root = StreamToNode(bytes, document, kMainFile);
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(child.name(), "Options") == 0)
            ReadOptions(child, data.Info);
        else if (std::strcmp(child.name(), "Files") == 0)
            for (pugi::xml_node file : child.children())
                if (file.type() == pugi::node_element)
                    ReadFile(file, data);
    }
}

void TAnalyzeTemplateFile::ReadOptions(const pugi::xml_node& options, TTemplateInfo& info) {
    for (pugi::xml_node option : options.children()) {
        if (option.type() != pugi::node_element)
            continue;
        std::string_view name = option.name();
        std::string_view text = option.text().get();
        if (name == "TemplateLastTime")
            info.TemplateLastTime = RequireDateTime(text, name, kMainFile);
        else if (name == "IsCheckPro")
            info.IsCheckPro = RequireBool(text, name, kMainFile);
        else if (name == "BreakPointNum")
            info.BreakPointNum = RequireInt(text, name, kMainFile);
        else if (name == "AttachNo")
            info.AttachNo = RequireInt(text, name, kMainFile);
        else
            for (const TTextOption& known : kTextOptions)
                if (name == known.Name) {
                    info.*known.Field = std::string(text);
                    break;
                }
    }
}

void TAnalyzeTemplateFile::ReadFile(const pugi::xml_node& node, TTemplateData& data) {
    TTemplateFile& file = data.Files.AddNew();
    file.FileName = Trim(node.attribute("FileName").value());
    file.FileType = Trim(node.attribute("FileType").value());
    file.FileVersion = Trim(node.attribute("FileVersion").value());
    std::string id = Trim(node.attribute("ID").value());
    if (!id.empty())
        file.ID = RequireInt(id, "File ID", kMainFile);
    file.LastTime = RequireDateTime(Trim(node.attribute("LastTime").value()), "File LastTime", kMainFile);
    file.Memo = Trim(node.attribute("Memo").value());
    file.IsUpdateCopy = Trim(node.attribute("IsUpdateCopy").value());
    file.FilePath = Trim(node.attribute("FilePath").value());
    if (file.FileType != Gbk("原始XML文件") || file.FilePath.empty() || data.Info.AwardName.empty())
        return;
    // Names come from the file: a name that would leave the template folder is not loaded.
    std::filesystem::path path;
    try {
        path = SafeJoin(SafeJoin(GbkPath(data.ProjectFolder), Utf8(data.Info.AwardName)), Utf8(file.FileName));
    } catch (const TFileError&) {
        return;
    }
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    try {
        file.Content = ReadFileBytes(path);
    } catch (const TFileError& cause) {
        // Reported as it is: an unreadable file is not an empty one.
        throw TReadError(file.FileName, cause.what());
    }
}

std::string TAnalyzeTemplateFile::ReadMainTemplateVersion(std::string_view bytes) {
    pugi::xml_document document;
    return StreamToNode(bytes, document, kMainFile).child("Options").child("TemplateVersion").text().get();
}

} // namespace vorax
