// The automatic dialect's markers: each one found in program text, and the
// old-dialect texts that hold the same words without being one.
#include "engine/dialect_detection.h"

#include <gtest/gtest.h>

#include <string>

namespace lorven {
namespace {

// "REASON@LINE" for Modern, "classic" otherwise.
std::string VerdictOf(const std::string& source) {
    LineReader reader;
    reader.OpenMemory(source);
    const DialectVerdict v = DetectDialect(reader);
    return v.modern ? v.reason + "@" + std::to_string(v.line) : "classic";
}

struct Case {
    const char* source;
    const char* want;
};

TEST(DialectDetection, EachMarkerMakesASourceModernAndSaysWhichAndWhere) {
    const Case cases[] = {
        {"unit a;\n{$mode objfpc}{$H+}", "{$mode objfpc}@2"},
        {"{$MODE Delphi}", "{$mode delphi}@1"},
        {"(*$mode delphiunicode*)", "{$mode delphiunicode}@1"},
        {"{$modeswitch advancedrecords}", "{$modeswitch advancedrecords}@1"},
        {"{$ModeSwitch out-}", "{$modeswitch out}@1"},
        {"begin\n  try\n    x;\n  finally\n    y;\n  end;", "try ... finally@2"},
        {"begin try x except on e: exception do ; end", "try ... except@1"},
        {"case i of 1: try\nexcept\nend;", "try ... except@1"},
        {"type t = class(tobject)", "class@1"},
        {"type t = class;", "class@1"},
        {"type t =\n class\n end;", "class@2"},
        {"type tc = class of t;", "class@1"},
        {"type t = class sealed", "class@1"},
        {"type t = class helper for u", "class@1"},
        {"type t = class abstract(u)", "class@1"},
        {"type t = objcclass external (nsobject)", "objcclass@1"},
        {"type i = interface(iunknown)", "interface@1"},
        {"type d = dispinterface\n", "dispinterface@1"},
        {"type p = objcprotocol", "objcprotocol@1"},
        {"type c = objccategory(nsobject)", "objccategory@1"},
        {"type c = cppclass", "cppclass@1"},
        {"type tl<t>=class(tobject)", "class@1"},
        {"type t = class { a comment } // and another", "class@1"},
        {"type e = procedure(s: tobject) of object;", "of object@1"},
        {"x;\ninitialization\n  y;", "initialization@2"},
        {"Finalization\nend.", "finalization@1"},
        {"resourcestring\n  s = 'x';", "resourcestring@1"},
        {"threadvar t: integer;", "threadvar@1"},
        {"  property count: integer read fcount;", "property@1"},
        {"operator + (a, b: t) r: t;", "operator@1"},
        {"operator := (a: t) r: u;", "operator@1"},
        {"operator <= (a, b: t) r: boolean;", "operator@1"},
        {"operator and (a, b: t) r: t;", "operator@1"},
        {"type l = generic tlist<t> = class", "generic@1"},
        {"type s = specialize tlist<integer>;", "specialize@1"},
        {"type s = specialize gl.tlist<integer>;", "specialize@1"},
        // The first marker is the one named.
        {"type e = procedure of object;\n{$mode objfpc}", "of object@1"},
    };
    for (const Case& c : cases) EXPECT_EQ(VerdictOf(c.source), c.want) << c.source;
}

TEST(DialectDetection, TheSameWordsInOldCodeCommentsAndStringsLeaveASourceClassic) {
    const Case cases[] = {
        {"", "classic"},
        {"program p;\nbegin\n  writeln('x')\nend.", "classic"},
        // Markers in comments and strings.
        {"{ type t = class(tobject) }", "classic"},
        {"(* try x; finally y; end; *)", "classic"},
        {"// property count: integer", "classic"},
        {"s := 'type t = class;';", "classic"},
        {"s := 'initialization';\n'{$mode objfpc}'", "classic"},
        // A directive inside another comment is comment text.
        {"{ {$mode objfpc} }", "classic"},
        {"(* {$modeswitch out} *)", "classic"},
        // Other modes.
        {"{$mode tp}{$mode fpc}{$mode macpas}", "classic"},
        {"{$modes objfpc}", "classic"},
        // try as a name; except and finally without a try that stands as a statement.
        {"var try: integer;\nbegin try := 1; finally := 2 end.", "classic"},
        {"begin try; x; except(y); end.", "classic"},
        {"begin x := a.try; except; end.", "classic"},
        {"begin\n  try\n  x\nend.", "classic"},
        // class in an old object's class methods, and class as a name.
        {"type o = object\n  class procedure p;\n  class function f: integer;\nend;", "classic"},
        {"case class of 1: ; end;\nif k = class then x;", "classic"},
        {"type t = object(u)\nend;\ntype v = class_t;", "classic"},
        {"x := class + 1;", "classic"},
        // of and object apart.
        {"type a = array[1..2] of objectkind;", "classic"},
        // The line's first word only, and followed by a name.
        {"x := initialization;\ny := a.property;", "classic"},
        {"initialization := 1;\ninitialization;", "classic"},
        {"  property: integer;\n  threadvar: boolean;", "classic"},
        {"if a and\n  property then x;", "classic"},
        {"x := y;  initialization", "classic"},
        {"operator := 1;\noperator(x);\nx := a +\n  operator;", "classic"},
        // generic and specialize as names.
        {"if generic and b < c then x;\ny := specialize;", "classic"},
        {"while generic do x := 1;", "classic"},
    };
    for (const Case& c : cases) EXPECT_EQ(VerdictOf(c.source), c.want) << c.source;
}

TEST(DialectDetection, StopsReadingAtTheFirstMarker) {
    LineReader reader;
    reader.OpenMemory("a;\n{$mode objfpc}\nb;\nc;\n");
    EXPECT_TRUE(DetectDialect(reader).modern);
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "b;");
}

}  // namespace
}  // namespace lorven
