/*
 * Locates and loads test inputs for the model tests: the award3 sample set under the shared
 * samples, fixtures under TestData()/model, and a wrapper that puts a GB2312 declaration line
 * before a body.
 */
#pragma once

#include <filesystem>
#include <string>

#include "base/files.h"
#include "support/test_env.h"

namespace vorax::test {

inline std::filesystem::path Award3() {
    return SharedSamples() / "award3";
}
inline std::string ReadSample(const std::string& relative) {
    return ReadFileBytes(Award3() / relative);
}
inline std::string ModelFixture(const std::string& name) {
    return ReadFileBytes(TestData() / "model" / name);
}
// A small document with the GB2312 declaration around `body`.
inline std::string Gb2312Xml(const std::string& body) {
    // The declaration ends with CR LF, and the body follows it directly.
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n" + body;
}

} // namespace vorax::test
