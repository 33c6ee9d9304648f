// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cli.h"

namespace {

// A column the command does not read comes back as it went in: as its own
// bytes when the results go after it, and quoted again only where it must be
// when the results are filled in place and the row is written anew.
TEST(CliFields, PassThroughKeepsEveryByte) {
  struct Case {
    std::string written;  // the note as the input has it
    std::string rewritten;  // as a row written anew has it
  };
  const Case cases[] = {
      {"\"  padded  \"", "  padded  "},
      {"\"\ttab\"", "\ttab"},
      {"  unquoted blanks\t", "  unquoted blanks\t"},
      {"\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
      {"\"a,b\"", "\"a,b\""},
      {"\"two\nlines\"", "\"two\nlines\""},
      {"\"crlf\r\ninside\"", "\"crlf\r\ninside\""},
      {"\"cr\ronly\"", "\"cr\ronly\""},
      {"\"\"", ""},
      {"\xC3\x9c" "ber", "\xC3\x9c" "ber"},
  };
  std::string appended = "note,code,date\n", inPlace = "note,code,date,channel,start,length,error\n";
  std::string appendedOut = "note,code,date,channel,start,length,error\n", inPlaceOut = inPlace;
  for (const Case& c : cases) {
    appended += c.written + ", \" 134 \",1995-06\n";  // the value read without its blanks
    appendedOut += c.written + ", \" 134 \",1995-06,4,1930,30,\n";
    inPlace += c.written + ",134,1995-06,,,,\n";
    inPlaceOut += c.rewritten + ",134,1995-06,4,1930,30,\n";
  }
  EXPECT_EQ(runCli({"decode", "--batch"}, appended).out, appendedOut);
  EXPECT_EQ(runCli({"decode", "--batch"}, inPlace).out, inPlaceOut);
}

// CR, LF and CRLF all end a line, mixed in one file too; a CRLF split
// between two reads is one line end. JSON's line numbers count each once.
TEST(CliFields, EveryKindOfLineEnd) {
  const std::string expected =
      "code,date,channel,start,length,error\n134,1995-06,4,1930,30,\n7047,1995-06-15,4,1900,30,\n";
  for (const char* end : {"\n", "\r", "\r\n"}) {
    const std::string e = end;
    EXPECT_EQ(runCli({"decode", "--batch"}, "code,date" + e + "134,1995-06" + e + "7047,1995-06-15" + e).out,
              expected)
        << e.size();
  }
  const CliRun mixed = runCli({"decode", "--batch", "--json"},
                              "code,date\r134,1995-06\r\n\"x\r\ny\",1995-06\n\r0,1995-06");
  EXPECT_EQ(mixed.out,
            "{\"line\":1,\"header\":true}\n"
            "{\"line\":2,\"channel\":4,\"start\":\"19:30\",\"length\":30}\n"
            "{\"line\":3,\"error\":\"CODE: 'x\\\\x0d\\\\x0ay' is not a number\"}\n"
            "{\"line\":5,\"blank\":true}\n"
            "{\"line\":6,\"error\":\"Sorry, I cant process that code value.  I can only do codes with 6 digits or fewer.\"}\n");
}

}  // namespace
