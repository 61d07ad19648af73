// Names of external routines: the heading scan that finds the name to keep,
// and whole runs that keep it while the lines around it go through the
// run's look-ahead in order.
#include "engine/external_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/line_scanner.h"
#include "platform/byte_search.h"
#include "tests/support/memory_run.h"

namespace lorven {
namespace {

// The name KeptExternalName keeps in the first line of Source, after its
// first routine word; empty when none.
std::string KeptIn(const std::string& source) {
    const size_t lineEnd = source.find('\n');
    std::string first = source.substr(0, lineEnd);
    ReservePadding(first);  // as the run's line is
    LineReader reader;
    reader.OpenMemory(lineEnd == std::string::npos ? std::string_view() : std::string_view(source).substr(lineEnd + 1));
    LineLookAhead ahead(reader);
    size_t after = std::string::npos;
    for (const char* word : {"procedure", "function", "constructor", "destructor", "operator"})
        if (const size_t at = first.find(word); at != std::string::npos) after = std::min(after, at + strlen(word));
    const std::optional<size_t> kept = KeptExternalName(first, after, ahead);
    if (!kept) return "";
    size_t end = *kept;
    while (end < first.size() && IsIdentChar(first[end])) ++end;
    return first.substr(*kept, end - *kept);
}

TEST(ExternalNames, AHeadingWithExternalAndNoNameClauseKeepsItsRoutinesName) {
    struct Case {
        const char* source;
        const char* kept;
    };
    const Case cases[] = {
        {"function fdopen(fd: cint; mode: pchar): pfile; cdecl; external 'c';", "fdopen"},
        {"procedure Foo; external;", "Foo"},
        {"procedure foo; external 'c' index 3;", "foo"},
        {"procedure _exit; cdecl; external;", "_exit"},
        {"function xmlDictCreate: xmlDictPtr; EXTDECL; external xml2lib;", "xmlDictCreate"},
        {"function Lib.GetIt: integer; external 'x';", "GetIt"},
        {"function fdopen(fd: cint;\n  mode: pchar): pfile;\n  cdecl;\n  external clib;", "fdopen"},
        {"procedure foo(\n  a: integer; { not ; the end }\n  b: integer // nor ; this\n);\n"
         "{$ifdef unix} cdecl; {$endif}\n  external 'c';",
         "foo"},
        {"procedure foo; [public, alias: 'X']; external;", "foo"},
        // A parenthesis in a comment or a string on the first line does not
        // close the parameter list.
        {"procedure foo(a: integer { ) };\n  b: integer); cdecl; external;", "foo"},
        {"procedure foo(c: char = ')';\n  d: char); external;", "foo"},
        {"procedure foo(a: integer (* ) *);\n  b: integer); external;", "foo"},
        // Blank and comment lines between the heading and its directives.
        {"procedure SetTime(var d: DateTimeRec);\n//procedure SetTime(const d);\nexternal 'lib';", "SetTime"},
        {"function fdx(fd: cint): pointer;\n\n   \n  cdecl; external;", "fdx"},
        {"procedure foo; external", "foo"},
        {"procedure foo; external 'c'\nprocedure bar;", "foo"},
        // A name clause: the name linked is the clause's.
        {"procedure foo; external 'lib' name 'foo_impl';", ""},
        {"procedure foo; external name 'x';", ""},
        {"procedure foo; cdecl;\n  external 'c'\n  name 'bar';", ""},
        // No external.
        {"procedure foo;\nbegin", ""},
        {"procedure foo;\nend;\nx: integer; external;", ""},
        {"procedure foo; EXTDECL\nvar x: integer; external;", ""},
        {"procedure foo; forward;\nprocedure bar; external;", ""},
        {"function f: integer; stdcall; external 'k' name 'F'; function g: integer; external;", ""},
        {"type p = procedure(x: integer); cdecl;\nvar v: integer; external;", ""},
        {"procedure foo; { external; }\nbegin", ""},
        {"procedure foo; 'external';", ""},
        // The routine's name not on the heading's first line, or none.
        {"procedure\n  foo; external;", ""},
        {"operator + (a, b: t) r: t; external;", ""},
        {"function f.\n  g; external;", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KeptIn(c.source), c.kept) << c.source;
}

TEST(ExternalNames, AHeadingLongerThanTheLookAheadIsNotTakenForExternal) {
    // The lines after the first, up to the one with "external".
    auto heading = [](size_t linesAhead) {
        std::string source = "procedure foo(\n";
        for (size_t i = 1; i < linesAhead; ++i) source += "  a: integer;\n";
        return source + "); external;";
    };
    EXPECT_EQ(KeptIn(heading(LineLookAhead::kMaxLines)), "foo");
    EXPECT_EQ(KeptIn(heading(LineLookAhead::kMaxLines + 1)), "");
}

// Records the hand-off's calls: R for a line read, F for one formatted.
class RecordedHandOff final : public LineHandOff {
public:
    std::string calls;
    void Read(std::string_view text, LineEnd) override { calls += "R(" + std::string(text) + ")"; }
    void Formatted(LineWriter& target, std::string_view text, size_t blanks) override {
        calls += "F";
        target.WriteLine(text, blanks);
    }
    void Inserted(LineWriter& target, std::string_view text) override {
        calls += "I";
        target.WriteLine(text);
    }
    void Dropped(LineWriter&) override { calls += "D"; }
};

TEST(ExternalNames, ARunKeepsTheNameAndRecasesTheRestWithEveryLineHandedOnInOrder) {
    const std::string source =
        "unit u;\ninterface\nfunction fdopen(fd: cint;\n  mode: pchar): pfile;\n  cdecl; external clib;\n"
        "procedure do_it; external 'lib' name 'do_it';\nimplementation\nend.\n";
    Settings settings;
    RecordedHandOff handOff;
    const MemoryRunResult result = FormatInMemory(settings, source, LineEndMode::lf, &handOff);
    EXPECT_EQ(result.target,
              "unit U;\ninterface\nfunction fdopen(Fd: Cint;\n   Mode: Pchar): Pfile;\n   Cdecl; external Clib;\n"
              "procedure Do_It; external 'lib' Name 'do_it';\n" +
                  std::string(72, '*').replace(0, 2, "(*").replace(70, 2, "*)") + "\nimplementation\nend.\n");
    EXPECT_EQ(handOff.calls,
              "R(unit u;)FR(interface)FR(function fdopen(fd: cint;)FR(  mode: pchar): pfile;)F"
              "R(  cdecl; external clib;)FR(procedure do_it; external 'lib' name 'do_it';)F"
              "R(implementation)IFR(end.)F");
    // Caps off leaves every word alone; upper case changes all but the name.
    settings.CapRules.IdentifierCase = 0;
    EXPECT_NE(FormatInMemory(settings, source).target.find("function fdopen(FD: CINT;"), std::string::npos);
}

}  // namespace
}  // namespace lorven
