/*
 * Shows the compile-error and run-time-error dialogs of template scripts. It also keeps the
 * snapshot of record-set states that lets a failed handler's open edits be undone. TRecordStates
 * must be constructed before a script runs; CancelHalfEdited is then called only after the script
 * fails.
 */
#include "scripthost/script_errors.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "model/template_data.h"
#include "script/ast_statements.h"

namespace vorax {

void ShowCompileError(TUserInterface& ui, const TScriptError& error) {
    ui.MessageBox(
        {.Text = error.Message + "\r\nPosition: " + error.Position(), .Caption = Gbk("错误"), .Icon = TMsgIcon::Error});
}

void ShowRunError(TUserInterface& ui, const std::string& procedure, const TScriptError& error) {
    // An empty procedure name, which AssembleScripts passes, selects the general label. The line
    // number comes from error.Pos.Line.
    std::string where = procedure.empty() ? Gbk("模板脚本") : Gbk("模板脚本过程 ") + procedure;
    where += Gbk(" 在第 ") + std::to_string(error.Pos.Line) + Gbk(" 行运行出错：");
    ui.MessageBox({.Text = where + "\r\n" + error.Message + "\r\n" +
                           Gbk("本次操作中该过程未完成的修改已撤销；请把以上信息告知模板提供方。"),
                   .Caption = Gbk("错误"),
                   .Icon = TMsgIcon::Error});
}

std::string ProcedureName(const TValue& handler) {
    // A Procedure value without a Routine also gives an empty name.
    if (handler.Kind() != TValue::Procedure || !handler.Proc().Routine)
        return {};
    return handler.Proc().Routine->Name;
}

TRecordStates::TRecordStates(const TTemplateData& data) {
    for (const auto& table : data.Tables)
        if (table->RecordSet.State() == TDataSetState::Browse)
            FAtRest.push_back(&table->RecordSet);
}

void TRecordStates::CancelHalfEdited() {
    for (TMemDataSet* records : FAtRest)
        if (records->State() == TDataSetState::Edit || records->State() == TDataSetState::Insert)
            records->Cancel();
}

} // namespace vorax
