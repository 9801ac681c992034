// Random, truncated and mutated sources must never crash or hang the compiler; what compiles runs
// under a short time budget. Built with VORAX_SANITIZE=ON this runs under AddressSanitizer.
#include "script_test_util.h"

#include "base/text.h"

#include <gtest/gtest.h>

#include <random>

namespace vorax::test {
namespace {

class FuzzTest : public testing::Test {
protected:
    // The 20 ms run budget stops mutated programs that loop forever.
    FuzzTest() { Engine.SetTimeBudget(std::chrono::milliseconds(20)); }

    // Compiles (and runs when it compiles); a failure must come with a message and a position.
    void Try(const std::string& source) {
        TScriptProgram program(Engine);
        program.SetSource(source);
        if (program.Compile()) {
            program.Run();
            return;
        }
        EXPECT_FALSE(program.Error().Message.empty());
        EXPECT_GE(program.Error().Pos.Line, 1) << program.Error().Message;
        ++Rejected;
    }

    // Reads every file in the script corpus and converts its text to GBK, the encoding the
    // compiler is given.
    static std::vector<std::string> Seeds() {
        std::vector<std::string> seeds;
        for (const auto& entry : std::filesystem::directory_iterator(ScriptTestDir() / "corpus"))
            seeds.push_back(Gbk(ReadText(entry.path())));
        return seeds;
    }

    TScriptEngine Engine;
    std::mt19937 Random{20240315};
    int Rejected = 0;
};

TEST_F(FuzzTest, RandomBytes) {
    for (int i = 0; i < 2000; ++i) {
        std::string source(Random() % 200, '\0');
        for (char& c : source)
            c = static_cast<char>(Random() % 256);
        Try(source);
    }
    // At least 1900 of the 2000 random byte strings must be rejected, so the compiler cannot pass
    // this by accepting everything.
    EXPECT_GT(Rejected, 1900);
}

TEST_F(FuzzTest, TokenSoup) {
    static const char* kWords[] = {
        "begin",  "end",       "end.",  ";",         ":=",       "(",     ")",     "[",       "]",
        ",",      ".",         "..",    "if",        "then",     "else",  "case",  "of",      "for",
        "to",     "downto",    "do",    "while",     "repeat",   "until", "try",   "except",  "finally",
        "on",     "raise",     "with",  "procedure", "function", "var",   "const", "x",       "y",
        "Result", "Exit",      "Break", "@",         "nil",      "'s'",   "#13",   "1",       "2.5",
        "$F",     "+",         "-",     "*",         "/",        "div",   "mod",   "and",     "or",
        "not",    "in",        "is",    "as",        "=",        "<>",    "<",     "WriteLn", "TStringList",
        "Create", "Exception", ":",     "Integer",   "string",   "array", "{c}",   "//c\n",   "E"};
    for (int i = 0; i < 3000; ++i) {
        // Half the programs declare x and y, so token runs that use them can get past name lookup.
        std::string source = Random() % 2 ? "var x, y: Integer; " : "";
        std::size_t n = Random() % 40;
        for (std::size_t k = 0; k < n; ++k)
            source += std::string(kWords[Random() % std::size(kWords)]) + " ";
        Try(source);
    }
}

TEST_F(FuzzTest, TruncatedAndMutatedCorpus) {
    for (const auto& seed : Seeds()) {
        // Prefixes every 7 bytes, then 150 mutants with a single edit each.
        for (std::size_t cut = 0; cut < seed.size(); cut += 7)
            Try(seed.substr(0, cut));
        for (int i = 0; i < 150; ++i) {
            std::string mutated = seed;
            std::size_t at = Random() % mutated.size();
            switch (Random() % 3) {
            case 0:
                mutated[at] = static_cast<char>(Random() % 256);
                break;
            case 1:
                mutated.erase(at, Random() % 8);
                break;
            default:
                mutated.insert(at, mutated.substr(Random() % mutated.size(), Random() % 16));
                break;
            }
            Try(mutated);
        }
    }
}

TEST_F(FuzzTest, DeepNestingIsAnErrorNotACrash) {
    struct TNest {
        const char *Prefix, *Open, *Close;
    };
    // Eight nesting shapes: expression openers such as "(", "-" and "not ", and statement openers
    // such as begin, if, while and try.
    for (const TNest& n : {TNest{"x := ", "(", ")"}, TNest{"x := ", "-", ""}, TNest{"x := ", "not ", ""},
                           TNest{"x := ", "[", "]"}, TNest{"", "begin ", " end"}, TNest{"", "if x = 1 then ", ""},
                           TNest{"", "while x = 0 do ", ""}, TNest{"", "try ", " finally end"}}) {
        std::string source = std::string("var x: Integer; begin ") + n.Prefix;
        for (int i = 0; i < 20000; ++i)
            source += n.Open;
        // Expression shapes have a prefix and take the literal 1 at the centre; statement shapes
        // take the statement "x := 1". The "(" shape gives "x := ((…1…))".
        source += n.Prefix[0] ? "1" : "x := 1";
        for (int i = 0; i < 20000; ++i)
            source += n.Close;
        source += "; end.";
        TScriptProgram program(Engine);
        program.SetSource(source);
        EXPECT_FALSE(program.Compile()) << n.Open;
        // 20000 levels must be refused with the depth message rather than overflowing the native
        // stack.
        EXPECT_NE(program.Error().Message.find("nested too deeply"), std::string::npos) << program.Error().Message;
    }
}

// Chains are built in loops but walked recursively: too long a chain is a compile error at its
// place, one of a length real templates write runs.
TEST_F(FuzzTest, LongChainsAreAnErrorNotACrash) {
    struct TChain {
        const char *Head, *Link, *Tail;
    };
    static const char* kDeclarations = "function F: Variant; begin Result := 1 end; "
                                       "var x: Variant; s: string; b: Boolean; begin s := 'ab'; b := True; ";
    for (const TChain& c :
         {TChain{"x := 1", "+1", ""}, TChain{"x := 1", "*1", ""}, TChain{"b := 1", "=1", ""},
          TChain{"b := b", " and b", ""}, TChain{"b := b", " or b", ""}, TChain{"s := 'a'", "+'a'", ""},
          TChain{"x := 1", "-1", ""}, TChain{"b := 1", "<1", ""}, TChain{"F", "()", ""}, TChain{"x := F", "()", ""},
          TChain{"x := s", "[1]", ""}, TChain{"x := s", ".Length", ""}, TChain{"x := 1", " div 1", ""},
          TChain{"b := b", " xor b", ""}}) {
        // 45000 links must be refused, and 900 links must not be. 900 is the chain length the
        // recursion test below also uses.
        for (int links : {45000, 900}) {
            std::string source = std::string(kDeclarations) + c.Head;
            for (int i = 0; i < links; ++i)
                source += c.Link;
            source += std::string(c.Tail) + "; end.";
            TScriptProgram program(Engine);
            program.SetSource(source);
            bool compiled = program.Compile();
            if (links > 1000) {
                EXPECT_FALSE(compiled) << c.Link;
                EXPECT_NE(program.Error().Message.find("nested too deeply"), std::string::npos)
                    << program.Error().Message;
                // The whole source is one line, and a column past 1000 puts the error inside the
                // chain instead of at its head.
                EXPECT_EQ(program.Error().Pos.Line, 1) << c.Link;
                EXPECT_GT(program.Error().Pos.Column, 1000) << c.Link;
            } else if (compiled) {
                program.Run(); // a run-time error is fine; a crash is not
            }
        }
    }
}

// A deep recursion whose every call sits at the bottom of a long chain exhausts the native stack
// before the call count: it must stop with an error, not crash.
TEST_F(FuzzTest, RecursionUnderLongChainsStopsWithAnError) {
    // Each call's result is added into a 900-link chain. The recursion can go 100000 calls deep,
    // so it is the stack that runs out first.
    std::string body = "Result := F(n + 1)";
    for (int i = 0; i < 900; ++i)
        body += "+1";
    TScriptProgram program(Engine);
    program.SetSource("function F(n: Integer): Integer; begin if n > 100000 then Result := 0 else " + body +
                      " end; begin F(0); end.");
    ASSERT_TRUE(program.Compile()) << program.Error().Message;
    EXPECT_FALSE(program.Run());
    EXPECT_NE(program.Error().Message.find("Stack overflow"), std::string::npos) << program.Error().Message;
}

} // namespace
} // namespace vorax::test
