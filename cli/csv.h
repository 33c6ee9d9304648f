// CSV rows, one per line: commas separate fields, a field may be quoted
// ("a,b", "say ""hi""") and the white space around a field is dropped.
// A quoted field cannot span lines, so one line is always one row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits line (without its line break) into fields. Unquoted fields point into
// line, quoted ones into scratch; both must outlive fields. Returns nullptr, or
// what is wrong with the line's quoting.
const char* splitCsvLine(std::string_view line, std::string& scratch,
                         std::vector<std::string_view>& fields);

// Appends field, quoted when it holds a comma, a quote, a line break or outer blanks.
void appendCsvField(std::string& out, std::string_view field);
