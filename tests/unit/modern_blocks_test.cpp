// The block rules and the spacing of today's dialect, on small whole runs:
// the cases the golden files do not show one construct at a time.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/memory_run.h"

namespace lorven {
namespace {

Settings Plain() {
    Settings s;
    s.Options.Adjust = static_cast<uint16_t>(s.Options.Adjust & ~2u);  // capitals off
    s.Options.BreakLines = 0;
    return s;
}

std::string Modern(const std::string& source, const Settings& settings = Plain()) {
    return FormatInMemory(settings, source, LineEndMode::lf, nullptr, Dialect::modern).target;
}

TEST(ModernSpacing, GenericListsKeepTheirBracketsAndComparisonsAreSpaced) {
    const std::pair<std::string, std::string> cases[] = {
        {"L:=TList<Integer>.Create;", "L := TList<Integer>.Create;"},
        {"T=specialize TDict<string,TList<Integer>>;", "T = specialize TDict<string, TList<Integer>>;"},
        {"generic TBox<T:class;U>=class", "generic TBox<T:class; U> = class"},
        {"TPair<K,V>=record", "TPair<K, V> = record"},
        {"if a<b then c:=d>e;", "if a < b then c := d > e;"},
        {"if x<y then if z>w then", "if x < y then if z > w then"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Modern(in + "\n"), "   " + out + "\n") << in;
}

TEST(ModernBlocks, StatementsAndAssemblerNestAsTheyOpenAndClose) {
    // The assembler block's own lines keep their blanks, as in the old
    // dialect.
    EXPECT_EQ(Modern("begin\nrepeat\nx;\nuntil y;\n      asm\n@@end: mov eax, 1\nend;\nend.\nnot read\n"),
              "   begin\n      repeat\n         x;\n      until y;\n      asm\n@@end: mov eax, 1\n      end;\n   end.\n"
              "not read\n");
}

TEST(ModernBlocks, AUnitLevelWordClosesWhatTheRulesSawNoEndOf) {
    // An unclosed record must not keep the implementation's routines in a
    // type body (no outdent, no separator line).
    EXPECT_EQ(Modern("type\nT = record\nimplementation\nprocedure P;\nbegin\nend;\n"),
              "type\n   T = record\nimplementation\nprocedure P;\n   begin\n   end;\n");
}

TEST(ModernBlocks, ParenthesesTakeBackOnlyTheEntryPushedForThem) {
    // The class's entry, pushed at the end of its first line, is closed by
    // the "end" before its ")" comes: the ")" must not close another.
    EXPECT_EQ(Modern("type\nT = class(A,\nend\nB);\nbegin\nx;\nend;\n"),
              "type\n   T = class(A,\n   end\n   B);\n   begin\n      x;\n   end;\n");
}

TEST(ModernBlocks, AConditionalStartsAfreshWhereAnEarlierOneAsDeepClosed) {
    // The second conditional has no other branch: its end keeps the block
    // its one branch opened, and nothing of the first one's branches.
    EXPECT_EQ(
        Modern("begin\n{$IFDEF A}\nx;\n{$ELSE}\ny;\n{$ENDIF}\n{$IFDEF B}\nif z then begin\n{$ENDIF}\nz;\n"
               "end;\nw;\nend.\n"),
        "   begin\n{$IFDEF A}\n      x;\n{$ELSE}\n      y;\n{$ENDIF}\n{$IFDEF B}\n      if z then begin\n{$ENDIF}\n"
        "         z;\n      end;\n      w;\n   end.\n");
}

TEST(ModernCase, ContextWordsAreDirectivesOnlyWhereTheyAct) {
    Settings s = Plain();
    s.Options.Adjust = static_cast<uint16_t>(s.Options.Adjust | 2u);
    s.CapRules.ReservedWordCase = 0;  // upper
    s.CapRules.IdentifierCase = 1;    // lower
    EXPECT_EQ(Modern("type T = class\nproperty P: Integer\nread FP\nwrite SetP; Default;\nend;\n"
                     "begin Write(Read); Index := Name; end;\n",
                     s),
              "TYPE t = CLASS\n      PROPERTY p: integer\n      READ fp\n      WRITE setp; DEFAULT;\n   END;\n"
              "   BEGIN write(read); index := name; END;\n");
}

TEST(ModernCase, EveryReadingCasesWordsAsItsDialectDoes) {
    // Reserved words upper, identifiers lower. The old dialect knows no
    // "try" or "property" and cases a word after a dot by its own class;
    // today's dialect cases a word after a dot as a name, and the layout's
    // own words (if, then, not) are reserved in both layouts. (The old
    // block rules of the classic layout open a block at "R.Begin".)
    Settings s = Plain();
    s.Options.Adjust = static_cast<uint16_t>(s.Options.Adjust | 2u);
    s.CapRules.ReservedWordCase = 0;  // upper
    s.CapRules.IdentifierCase = 1;    // lower
    const std::string old = "begin\nR.Nil := Try + Property;\nwhile Nil do R.Begin;\nend.\n";
    const std::string today = "begin\nR.Nil := R.Override;\nif not Nil then R.Then;\nend.\n";
    struct Case {
        Dialect dialect;
        Layout layout;
        const std::string& source;
        std::string expected;
    };
    const Case cases[] = {
        {Dialect::classic, Layout::classic, old,
         "   BEGIN\n      r.NIL := try + property;\n      WHILE NIL DO r.BEGIN;\n      END.\n"},
        {Dialect::classic, Layout::standard, old,
         "BEGIN\n   r.NIL := try + property;\n   WHILE NIL DO r.BEGIN;\nEND.\n"},
        {Dialect::modern, Layout::classic, today,
         "   BEGIN\n      r.nil := r.override;\n      IF NOT NIL THEN r.then;\n   END.\n"},
        {Dialect::modern, Layout::standard, today,
         "BEGIN\n   r.nil := r.override;\n   IF NOT NIL THEN r.then;\nEND.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatInMemory(s, c.source, LineEndMode::lf, nullptr, c.dialect, c.layout).target, c.expected)
            << c.source << " in layout " << static_cast<int>(c.layout);
    }
}

}  // namespace
}  // namespace lorven
