#pragma once

#include "documents/big_text_actions.h"
#include "documents/browse_copies.h"
#include "documents/documents_test_util.h"
#include "support/scripted_ui.h"

#include <string>

namespace vorax::test {

// The sample project with its big-text index read, and the inputs of the big-text page for one of its
// "大文本" forms in local mode.
class TBigTextWork : public TSampleWork {
public:
    TBigTextWork();

    // The inputs for the form (FormName as in DataControl.xml).
    TBigTextInputs Inputs(const char* formName) const;
    // The form's document in the model, nullptr when none.
    const TBigText* Record(const char* location) const { return Data().BigTexts.Find(location); }
};

} // namespace vorax::test
