#pragma once

#include "documents/document_frames.h"
#include "documents/documents_test_util.h"
#include "documents/frm_pre_view.h"
#include "forms/frm_xm_edit.h"
#include "script/script_engine.h"
#include "transfer_test.h"

#include <memory>
#include <string>

namespace vorax::test {

// The sample project opened in the editor with the document pages, and the preview page on it, facing the
// stand-in server's first project, not submitted.
class TPreviewTest : public TTransferTest {
protected:
    void SetUp() override;

    // The sample's three record faults and its missing documents put right, so the whole-project check passes.
    void MakeCheckPass();
    // A "TemplateEditForm" procedure for an editor event that shows `text`.
    void AddEditorEvent(const char* onEvent, const char* text);
    // The page shown with the current inputs.
    void Show();
    void SetServerStatus(const char* key, const char* value);
    std::string ServerStatus(const char* key) const;

    TSampleWork FWork;
    TScriptEngine FEngine;
    std::unique_ptr<TFrmXmEdit> FEditor;
    TPreviewInputs FIn;
    std::unique_ptr<TFrmPreView> FPage;
};

} // namespace vorax::test
