#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace vorax {

// The answers in the forms the client's list and status readers take: UTF-8, no declaration.
std::string StatusXml(const nlohmann::json& project);
std::string TjCommitXml(const nlohmann::json& project);
std::string AttachListXml(const nlohmann::json& project);
std::string PdfListXml(const nlohmann::json& project);

// The six status names in the order the client reads them.
extern const char* const kStatusNames[6];

} // namespace vorax
