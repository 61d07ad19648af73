// Punctuation spacing: worked cases, and a comparison with the
// symbol-by-symbol search (each table entry in order, leftmost occurrence
// first, found characters protected) on many generated lines.
#include "engine/punctuation_spacing.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/line_scanner.h"
#include "platform/byte_search.h"
#include "support/string_utils.h"
#include "tests/support/queued_seam.h"

namespace lorven {
namespace {

// Scans the line as a run would (marks comments and strings), then spaces it.
std::string Spaced(const std::string& line, const Settings& settings = Settings()) {
    FormatRun run;
    run.CurLine = line;
    ReservePadding(run.CurLine);  // as the run pads it
    run.MaskLine.assign(line.size(), kFree);
    QueuedSeam seam;
    run.WordStart = 0;
    for (ScanWord(run, seam); run.WordStart != kNoWord; ScanWord(run, seam)) run.WordStart = run.WordEnd + 1;
    std::string scratch;
    PunctuationSpacing(MakeRunOptions(settings)).Insert(run, scratch);
    return run.CurLine;
}

TEST(PunctuationSpacing, SpacesOperatorsAsTheBuiltInFlagsSay) {
    const std::pair<std::string, std::string> cases[] = {
        {"a:=b+1", "a := b + 1"},
        {"if a<>b then", "if a <> b then"},
        {"x:=-1", "x := - 1"},
        {"i:integer", "i:integer"},
        {"a,b", "a, b"},
        {"for i:=1 to 10", "for i := 1 to 10"},
        {"1..10", "1 .. 10"},
        {"a[i] f(x)", "a[i] f(x)"},
        {"s:='a+b'; {x+y}", "s := 'a+b'; {x+y}"},
        {"a := b", "a := b"},
        {"x:=1;y:=2;", "x := 1; y := 2;"},
        {"a<>=b", "a <> = b"},
        {"(..)", "( .. )"},
        {"(.1.)", "(.1.)"},
        {"(...)", "( .. .)"},
        {"a::=b", "a: := b"},
        {"r:=1e-3+2.5E+10", "r := 1e-3 + 2.5E+10"},
        {"x:=a-1e", "x := a - 1e"},
        {"a:=b; // c:=d", "a := b; // c:=d"},
        {"-1", "- 1"},
        {"a:=", "a :="},
        {"x:=$FF-1", "x := $FF - 1"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(Spaced(in), want) << in;
}

TEST(PunctuationSpacing, CompoundOperatorsAreOneSymbolAndOverlapsGoToTheLeftOne) {
    const std::pair<std::string, std::string> cases[] = {
        {"x+=1", "x += 1"},       {"x-=1", "x -= 1"},           {"x*=2", "x *= 2"},    {"x/=2", "x /= 2"},
        {"a**b", "a ** b"},       {"s><t", "s >< t"},           {"a+=-1", "a += - 1"}, {"x:=*p", "x := * p"},
        {"a<><b", "a <> < b"},    {"a><>b", "a >< > b"},        {"a><=b", "a >< = b"}, {"a**=b", "a ** = b"},
        {"a***b", "a ** * b"},    {"a*=*b", "a *= * b"},        {"x//=1", "x//=1"},    {"(**)x/=1", "(**)x /= 1"},
        {"'+='+=s", "'+=' += s"}, {"x := y**2", "x := y ** 2"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(Spaced(in), want) << in;
}

TEST(PunctuationSpacing, CompoundOperatorsTakeTheSpacingOfAssignmentAndStar) {
    Settings settings;
    for (TPunctuationEntry& e : settings.PunctuationTable) e.Before = e.After = 1;
    settings.PunctuationTable[6].Before = settings.PunctuationTable[6].After = 0;    // ":="
    settings.PunctuationTable[14].Before = settings.PunctuationTable[14].After = 0;  // "*"
    const std::pair<std::string, std::string> cases[] = {
        {"x+=a+b", "x+=a + b"}, {"x*=a*b", "x*=a*b"},   {"s><t>u", "s><t > u"},
        {"a**b-c", "a**b - c"}, {"x:=a/b", "x:=a / b"}, {"x/=a/b", "x/=a / b"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(Spaced(in, settings), want) << in;
}

TEST(PunctuationSpacing, ATabBesideASymbolIsTheBlankItWants) {
    const std::pair<std::string, std::string> cases[] = {
        {"x\t:=\t1", "x\t:=\t1"}, {"a\t+b", "a\t+ b"}, {"a+\tb", "a +\tb"}, {"\t-1", "\t- 1"}, {"a,\tb;\t", "a,\tb;\t"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(Spaced(in), want) << in;
}

// The search as the settings describe it: per symbol in PunctuationOrder,
// with the compound operators among the two-character symbols,
// repeatedly the leftmost unprotected occurrence; the space after is put in
// first, then the space before; none before a symbol starting the line or
// after one ending it, none beside a blank.
struct OrderedSymbol {
    std::string symbol;
    int entry;  // whose spacing it takes
};

std::vector<OrderedSymbol> SearchOrder(const Settings& settings) {
    std::vector<OrderedSymbol> order;
    for (int entry : PunctuationOrder) {
        const std::string symbol(settings.PunctuationTable[static_cast<size_t>(entry - 1)].Symbol.View());
        if (symbol == "..") {
            order.push_back({"**", 15});  // before "*="
            for (const char* compound : {"+=", "-=", "*=", "/="}) order.push_back({compound, 7});
        }
        order.push_back({symbol, entry});
        if (symbol == "<>") order.push_back({"><", 15});  // before "<=" and ">="
    }
    return order;
}

std::string ReferenceSpacing(std::string line, std::string mask, const Settings& settings) {
    for (const OrderedSymbol& o : SearchOrder(settings)) {
        const TPunctuationEntry& e = settings.PunctuationTable[static_cast<size_t>(o.entry - 1)];
        for (;;) {
            std::string work = line;
            for (size_t i = 0; i < work.size(); ++i)
                if (mask[i] == kProtected) work[i] = '\1';
            const size_t p = work.find(o.symbol);
            if (p == std::string::npos) break;
            for (size_t i = 0; i < o.symbol.size(); ++i) mask[p + i] = kProtected;
            const size_t after = p + o.symbol.size();
            if (e.After && after < line.size() && !IsBlank(line[after])) {
                line.insert(after, 1, ' ');
                mask.insert(after, 1, kFree);
            }
            if (e.Before && p > 0 && !IsBlank(line[p - 1])) {
                line.insert(p, 1, ' ');
                mask.insert(p, 1, kFree);
            }
        }
    }
    return line;
}

TEST(PunctuationSpacing, AgreesWithTheSymbolBySymbolSearchOnGeneratedLines) {
    std::mt19937 random(12345);
    const std::string alphabet = "<>=:;,.+-/*()[]ab 1'{}\t";
    Settings settings;
    for (int round = 0; round < 20000; ++round) {
        if (round % 1000 == 0) {  // vary the flags too
            for (TPunctuationEntry& e : settings.PunctuationTable) {
                e.Before = static_cast<uint8_t>(random() & 1);
                e.After = static_cast<uint8_t>(random() & 1);
            }
        }
        std::string line;
        const size_t length = random() % 12;
        for (size_t i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
        // The one overlap no order of symbols settles as the line is read,
        // left symbol first: "<>" must come before "><" for "<><", after it
        // for "><>" (a worked case above).
        if (line.find("><>") != std::string::npos) continue;
        FormatRun run;
        run.CurLine = line;
        ReservePadding(run.CurLine);  // as the run pads it
        run.MaskLine.assign(line.size(), kFree);
        QueuedSeam seam;
        for (ScanWord(run, seam); run.WordStart != kNoWord; ScanWord(run, seam)) run.WordStart = run.WordEnd + 1;
        const std::string want = ReferenceSpacing(line, run.MaskLine, settings);
        std::string scratch;
        PunctuationSpacing(MakeRunOptions(settings)).Insert(run, scratch);
        ASSERT_EQ(run.CurLine, want) << "line: '" << line << "'";
    }
}

}  // namespace
}  // namespace lorven
