/*
 * Loads the sample project's big-text index from BigTextData.xml into the model when the fixture
 * is built. It then builds local-mode big-text page inputs for a named form from that form's
 * record in the model.
 */
#include "big_text_fixture.h"

#include "base/files.h"
#include "base/text.h"
#include "model/analyze_template_big_texts.h"
#include "model/template_data.h"

namespace vorax::test {

TBigTextWork::TBigTextWork() {
    TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(TemplateFolder() / "BigTextData.xml"), Data().BigTexts);
}

TBigTextInputs TBigTextWork::Inputs(const char* formName) const {
    const TTemplateForm* form = Data().Forms.Find(formName);
    TBigTextInputs inputs;
    inputs.TemplateFolder = TemplateFolder() / "";
    inputs.FormName = UpperAscii(formName);
    // The form look-up uses the name as passed, while FormName is upper-cased. When no form
    // matches, Caption and BookMark stay empty rather than failing.
    inputs.Caption = form ? form->Caption : std::string();
    inputs.BookMark = form ? form->BookMark : std::string();
    inputs.TemplateData = &Data();
    inputs.XMASKNO = "20241036030027";
    inputs.sbnotuploadsize = "N";
    inputs.LocalMode = true;
    return inputs;
}

} // namespace vorax::test
