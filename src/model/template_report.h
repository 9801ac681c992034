/*
 * Describes template packages by version, package folder and project name; TTemplateReports finds
 * a package by its ProjectName through FindBy.
 */
#pragma once

#include <string>
#include <string_view>

#include "model/owning_list.h"

namespace vorax {

// The descriptor of one template package.
struct TTemplateReport {
    std::string TemplateVersion;
    std::string PackageFolder;
    std::string ProjectName;
};

class TTemplateReports : public TOwningList<TTemplateReport> {
public:
    TTemplateReport* Find(std::string_view name) const { return FindBy(name, &TTemplateReport::ProjectName); }
};

} // namespace vorax
