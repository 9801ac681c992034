/*
 * Opens a project file and picks the template folders it lists for one award code. Each template
 * is loaded by reading its main.xml and then every definition file that main.xml lists.
 * LoadDefinitionFile dispatches on the exact file name to the code, form, table, data, event and
 * attachment type readers, all filling one TTemplateData. Table definitions have to be loaded
 * before Data.xml and DefaultData.xml, whose rows are skipped while no table is known. The
 * project's template version can also be read, and rewritten with the file saved as GB2312.
 */
#include "model/analyze_template_data.h"

#include <cstring>

#include "base/files.h"
#include "base/text.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_code.h"
#include "model/analyze_template_control.h"
#include "model/analyze_template_dataset.h"
#include "model/analyze_template_event.h"
#include "model/analyze_template_file.h"
#include "model/analyze_template_table.h"
#include "model/element_fields.h"
#include "model/xml_io.h"

namespace vorax {

namespace {

constexpr const char* kProjectFile = "工程文件.xml";

pugi::xml_node ParseFile(const std::filesystem::path& file, pugi::xml_document& document) {
    // Parse errors name the file by its own file name, converted to GBK.
    return TAnalyzeTemplateFile::StreamToNode(ReadFileBytes(file), document, PathToGbk(file.filename()));
}

std::string FolderText(const std::filesystem::path& folder) {
    std::string text = PathToGbk(folder);
    // The separator is added only when missing, so a folder text already ending in '/' is left as
    // it is.
    if (!text.empty() && text.back() != '/')
        text += '/';
    return text;
}

} // namespace

std::unique_ptr<TTemplateAWards> TAnalyzeTemplateData::LoadProjectFile(const std::filesystem::path& file,
                                                                       const std::filesystem::path& workFolder,
                                                                       std::string awardCode) {
    pugi::xml_document document;
    pugi::xml_node root = ParseFile(file, document);
    // An award code passed in wins over the project file's UseAward.
    if (awardCode.empty())
        awardCode = ReadUseAward(root);
    auto awards = std::make_unique<TTemplateAWards>();
    for (pugi::xml_node child : root.children()) {
        if (std::strcmp(child.name(), "template") == 0) {
            for (pugi::xml_node entry : child.children()) {
                std::string folder = entry.text().get();
                // An entry matches only when its whole text equals the award code; several equal
                // entries load the same folder once each.
                if (entry.type() != pugi::node_element || folder != awardCode)
                    continue;
                std::filesystem::path templateFolder;
                try {
                    // SafeJoin's failure is raised again as a read error of the project file, so
                    // the caller sees the file that named the bad folder.
                    templateFolder = SafeJoin(workFolder, Utf8(folder));
                } catch (const TFileError& error) {
                    throw TReadError(Gbk(kProjectFile), error.what());
                }
                awards->Add(LoadTemplate(templateFolder, workFolder));
            }
        } else if (std::strcmp(child.name(), "Project") == 0) {
            // Project elements are read wherever they stand among the template elements.
            ReadProject(child, *awards);
        }
    }
    return awards;
}

void TAnalyzeTemplateData::ReadProject(const pugi::xml_node& node, TTemplateAWards& awards) {
    ReadTextElements(node, awards, ProjectFileFields(), Gbk(kProjectFile));
}

std::unique_ptr<TTemplateData> TAnalyzeTemplateData::LoadTemplate(const std::filesystem::path& templateFolder,
                                                                  const std::filesystem::path& workFolder) {
    auto data = std::make_unique<TTemplateData>();
    // ProjectFolder comes from the work folder, not from the template folder.
    data->ProjectFolder = FolderText(workFolder);
    TAnalyzeTemplateFile::ReadMain(ReadFileBytes(templateFolder / "main.xml"), *data);
    // Default rows go last: they fill only the tables the project's data left without rows.
    const std::string* defaults = nullptr;
    // Example: with DefaultData.xml, DataTable.xml and Data.xml listed in that order, the tables
    // are read, then Data.xml, then the default rows. With several DefaultData.xml entries, only
    // the last one is read.
    for (const auto& file : data->Files) {
        if (file->FileName == "DefaultData.xml")
            defaults = &file->Content;
        else
            LoadDefinitionFile(file->Content, *data, file->FileName);
    }
    if (defaults)
        LoadDefinitionFile(*defaults, *data, "DefaultData.xml");
    return data;
}

void TAnalyzeTemplateData::LoadDefinitionFile(std::string_view content, TTemplateData& data,
                                              std::string_view fileName) {
    if (fileName == "CodeData.xml")
        TAnalyzeTemplateCode::ReadCodes(content, data.Codes);
    else if (fileName == "DataControl.xml")
        TAnalyzeTemplateControl::ReadForms(content, data.Forms);
    else if (fileName == "DataTable.xml")
        TAnalyzeTemplateTable::ReadTables(content, data.Tables);
    else if (fileName == "DefaultData.xml") {
        // Without tables, the rows have nowhere to go and the file is not read, so DataTable.xml
        // must be listed earlier than both data files.
        if (!data.Tables.Empty())
            TAnalyzeTemplateDataSet::ReadData(content, data.DefaultDataSets, data.Tables, fileName,
                                              TAnalyzeTemplateDataSet::TRows::OnlyIntoEmptyTables);
    } else if (fileName == "Data.xml") {
        if (!data.Tables.Empty())
            TAnalyzeTemplateDataSet::ReadData(content, data.DataSets, data.Tables, fileName);
    } else if (fileName == "Event.xml")
        TAnalyzeTemplateEvent::ReadEvents(content, data.Events);
    else if (fileName == "Attachment.xml")
        TAnalyzeTemplateAttachment::ReadAttachTypes(content, data.AttachInfos);
}

std::string TAnalyzeTemplateData::ReadUseAward(const pugi::xml_node& root) {
    return root.child("Project").child("UseAward").text().get();
}

std::string TAnalyzeTemplateData::ReadProjectTemplateVersion(const std::filesystem::path& file) {
    pugi::xml_document document;
    return ParseFile(file, document).child("Project").child("TemplateVersion").text().get();
}

void TAnalyzeTemplateData::WriteProjectTemplateVersion(const std::filesystem::path& file, std::string_view version) {
    pugi::xml_document document;
    pugi::xml_node root = ParseFile(file, document);
    const std::string text(version);
    // The text changes in every Project that has a TemplateVersion; none is added where it is
    // missing.
    for (pugi::xml_node project : root.children("Project"))
        if (pugi::xml_node node = project.child("TemplateVersion"))
            node.text().set(text.c_str());
    // The text is GBK now, whatever the file said before.
    pugi::xml_node declaration = document.first_child();
    // A declaration is added when the document does not start with one, and an existing encoding
    // is overwritten.
    if (declaration.type() != pugi::node_declaration) {
        declaration = document.prepend_child(pugi::node_declaration);
        declaration.append_attribute("version").set_value("1.0");
    }
    if (!declaration.attribute("encoding"))
        declaration.append_attribute("encoding");
    declaration.attribute("encoding").set_value("GB2312");
    SaveXmlDocument(file, document);
}

std::vector<std::string> TAnalyzeTemplateData::ReadProjectSummary(const std::filesystem::path& file,
                                                                  std::vector<std::string>& awards) {
    pugi::xml_document document;
    pugi::xml_node root = ParseFile(file, document);
    std::vector<std::string> summary;
    for (pugi::xml_node child : root.children()) {
        if (std::strcmp(child.name(), "Project") == 0) {
            // Values come in document order, so two Projects give four values and a Project
            // without ProjectName gives only its version.
            for (pugi::xml_node field : child.children())
                if (std::strcmp(field.name(), "ProjectName") == 0 || std::strcmp(field.name(), "TemplateVersion") == 0)
                    summary.push_back(field.text().get());
        } else if (UpperAscii(child.name()) == "AWARDS") {
            for (pugi::xml_node entry : child.children())
                if (entry.type() == pugi::node_element)
                    awards.push_back(entry.text().get());
        }
    }
    return summary;
}

} // namespace vorax
