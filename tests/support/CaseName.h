#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

// A table's case named by its description, so that ctest and a failure name
// the case ("map_in_the_converter_folder") instead of dumping its bytes.
inline std::string caseName(std::string what) {
    for (char& c : what)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return what;
}

// For a table whose rows describe themselves in a `what` field: the test's
// name and its printed parameter both come from it.
struct NamedByWhat {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.what);
    }
};
