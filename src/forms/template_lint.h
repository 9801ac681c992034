#pragma once

#include <string>
#include <vector>

namespace vorax {

class TScriptEngine;
struct TTemplateData;

// One fault a template author made, found before users meet it. Texts are GBK.
struct TLintFinding {
    // The form's FormName; empty for faults of the template as a whole.
    std::string Form;
    // A short key of the fault's kind ("script", "event", "class", ...).
    std::string Kind;
    std::string Text;
};
using TLintFindings = std::vector<TLintFinding>;

// The faults visible in the definitions alone: events that will never be hooked, unknown control
// classes, data fields not in the form's table, tab positions that skip or repeat, ParentFormName naming
// no caption, code tables referenced but missing, forms without table.
TLintFindings LintDefinitions(const TTemplateData& data);
// Every property path or value that does not apply to its control; builds the controls offscreen (a
// Qt application must exist).
TLintFindings LintProperties(const TTemplateData& data);
// Every form's code program that does not compile, with the procedure and the line.
TLintFindings LintScripts(const TTemplateData& data, TScriptEngine& engine);

} // namespace vorax
