/*
 * Checks that the field tables of the template elements drive writing and reading consistently.
 * FillEveryField gives each field of a table a distinct value, the element goes through its writer
 * and reader, and ExpectSameFields compares both sides field by field through FieldText. The
 * remaining tests call SetFieldByName directly, to pin down how text is converted, when an empty
 * text is accepted or refused, and that field names must match exactly.
 */
#include "model/element_fields.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/files.h"
#include "base/text.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/analyze_template_file.h"
#include "model/save_template_attachment.h"
#include "model/save_template_big_texts.h"
#include "model/save_template_default_data.h"
#include "model_test_util.h"

namespace vorax {
namespace {

// Gives every field of the table its own value, so that a field the writer and the reader
// disagree on cannot pass unnoticed.
template <class T> void FillEveryField(T& element, TFieldTable<T> table) {
    // n counts the fields from 1, so each one gets a different value; the string values carry GBK
    // text along with <, & and " so that the writer's escaping is exercised.
    int n = 0;
    for (const TField<T>& field : table) {
        ++n;
        std::visit(
            [&](auto member) {
                // The else branch treats any other member type as a date-time, with seconds of 10
                // plus n; the third field, for example, gets 09:21:13.
                auto& value = element.*member;
                using TValue = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<TValue, std::string>)
                    value = Gbk("值") + std::to_string(n) + "<&\"";
                else if constexpr (std::is_same_v<TValue, int>)
                    value = 100 + n;
                else if constexpr (std::is_same_v<TValue, bool>)
                    value = true;
                else
                    value = *ParseDateTime("2024-03-15 09:21:" + std::to_string(10 + n));
            },
            field.Member);
    }
}

// The comparison uses the text form of each field, so equal text counts as a match, and a failure
// names the field.
template <class T> void ExpectSameFields(const T& written, const T& read, TFieldTable<T> table) {
    for (const TField<T>& field : table)
        EXPECT_EQ(FieldText(read, field), FieldText(written, field)) << field.Name;
}

// There are three round trips: main.xml for the template options and one file entry,
// AttachmentData.xml for one attachment, and BigTextData.xml for one big text.
TEST(ElementFieldsTest, EveryWrittenFieldReadsBack) {
    test::TTempFolder folder;

    TTemplateData main;
    FillEveryField(main.Info, TemplateOptionFields());
    FillEveryField(main.Files.AddNew(), TemplateFileFields());
    // The generated text of FileType is replaced by "plain" before the entry is written.
    main.Files[0].FileType = "plain";
    TSaveTemplateDefaultData::WriteMain(folder / "main.xml", main);
    TTemplateData mainRead;
    TAnalyzeTemplateFile::ReadMain(ReadFileBytes(folder / "main.xml"), mainRead);
    ExpectSameFields(main.Info, mainRead.Info, TemplateOptionFields());
    ASSERT_EQ(mainRead.Files.Count(), 1);
    ExpectSameFields(main.Files[0], mainRead.Files[0], TemplateFileFields());

    TAttachFileLists lists;
    TAttachFile& file = lists.AddNew().AddNew();
    FillEveryField(file, AttachFileFields());
    TSaveTemplateAttachMent::WriteAttachmentData(folder / "AttachmentData.xml", lists);
    TAttachFiles scratch;
    // The reader is given an empty list of attachment types and must still return the one file.
    TAnalyzeTemplateAttachment::ReadAttachFiles(ReadFileBytes(folder / "AttachmentData.xml"), {}, scratch);
    ASSERT_EQ(scratch.Count(), 1);
    ExpectSameFields(file, scratch[0], AttachFileFields());

    TBigTexts texts;
    FillEveryField(texts.AddNew(), BigTextFields());
    // WriteBigTexts takes the folder and writes BigTextData.xml inside it, which is the file read
    // back on the next lines.
    TSaveTemplateBigTexts::WriteBigTexts(folder.Path(), texts);
    TBigTexts textsRead;
    TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(folder / "BigTextData.xml"), textsRead);
    ASSERT_EQ(textsRead.Count(), 1);
    ExpectSameFields(texts[0], textsRead[0], BigTextFields());
}

// Known is the expected return value of SetFieldByName, Throws says whether a TReadError is
// expected instead, and Expected is the field's text after the call.
struct TByName {
    const char* Field;
    const char* Text;
    bool Known;
    bool Throws;
    const char* Expected; // the field's text afterwards
};

TEST(ElementFieldsTest, SetByNameConvertsAsTheReaderDoes) {
    const TByName cases[] = {
        {"FileName", " a.pdf ", true, false, " a.pdf "},
        {"FileSize", "12", true, false, "12"},
        {"FileSize", "", true, false, "5"}, // optional: an empty text keeps the value
        {"FileSize", "12k", true, true, "5"},
        {"LastTime", "2024-03-15 09:21:07", true, false, "2024-03-15 09:21:07"},
        {"LastTime", "15/03/2024", true, true, "2000-01-01 00:00:00"},
        {"filesize", "12", false, false, "5"}, // names are exact, as in the files
        {"NoSuchField", "x", false, false, ""},
    };
    // Each case starts from a fresh file with FileSize 5 and LastTime 2000-01-01, so Expected
    // shows whether the text was taken; "12k", for example, throws and leaves 5.
    for (const TByName& c : cases) {
        TAttachFile file;
        file.FileName = "old";
        file.FileSize = 5;
        file.LastTime = *ParseDateTime("2000-01-01");
        bool known = false;
        if (c.Throws) {
            EXPECT_THROW(SetFieldByName(file, AttachFileFields(), c.Field, c.Text, "test"), TReadError) << c.Field;
        } else {
            known = SetFieldByName(file, AttachFileFields(), c.Field, c.Text, "test");
        }
        // When the call throws, known stays false, so a throwing case must also expect false.
        EXPECT_EQ(known, c.Known && !c.Throws) << c.Field << "=" << c.Text;
        // The field's text is checked only when FindField finds the name.
        if (const TField<TAttachFile>* field = FindField(AttachFileFields(), c.Field)) {
            EXPECT_EQ(FieldText(file, *field), c.Expected) << c.Field << "=" << c.Text;
        }
    }
}

// An empty text is refused for the big text's FileSize, unlike the attachment's FileSize above,
// which keeps its value; IsCheckPro takes both "True" and "1" as true and also refuses an empty
// text.
TEST(ElementFieldsTest, RequiredFieldsRefuseAnEmptyText) {
    TBigText text;
    EXPECT_THROW(SetFieldByName(text, BigTextFields(), "FileSize", "", "BigTextData.xml"), TReadError);
    TTemplateInfo info;
    for (const char* flag : {"True", "1"}) {
        info.IsCheckPro = false;
        ASSERT_TRUE(SetFieldByName(info, TemplateOptionFields(), "IsCheckPro", flag, "main.xml"));
        EXPECT_TRUE(info.IsCheckPro) << flag;
    }
    EXPECT_THROW(SetFieldByName(info, TemplateOptionFields(), "IsCheckPro", "", "main.xml"), TReadError);
}

} // namespace
} // namespace vorax
