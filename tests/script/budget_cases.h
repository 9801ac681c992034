/*
 * Two tables of script sources, each row a name and a program, meant to exhaust the engine's
 * limits: one set loops forever around a single costly library call, the other allocates until
 * memory runs out. The names become gtest parameter names, so each must be unique within its table
 * and stay a valid test name.
 */
#pragma once

// Scripts that try to outrun the engine's budgets: each loop's body is one expensive routine, or
// the script's memory grows without end. Shared by the tests and the budget benchmark.
namespace vorax::test {

// Name labels the case in test and benchmark output; Source is the complete program text.
struct TBudgetCase {
    const char* Name;
    const char* Source;
};

// Each body is one library call over a large string or list. A budget that is checked only between
// statements would let a single iteration run for a long time.
inline constexpr TBudgetCase kSlowBodies[] = {
    {"StringOfChar", "var s: string; begin while True do s := StringOfChar('x', 100000000); end."},
    {"SortStrings", "var L: TStringList; i: Integer; begin L := TStringList.Create;"
                    " for i := 1 to 200000 do L.Add(IntToStr((i * 7919) mod 200000) + 'abcdefgh');"
                    " while True do begin L.Sort; L.Exchange(0, L.Count - 1); end; end."},
    {"SortedInsert", "var L: TStringList; i: Integer; begin L := TStringList.Create;"
                     " for i := 1 to 200000 do L.Add(IntToStr(i)); while True do L.Sorted := not L.Sorted; end."},
    {"StringReplace", "var s, t: string; begin s := StringOfChar('a', 30000000);"
                      " while True do t := StringReplace(s, 'a', 'bb', [rfReplaceAll]); end."},
    {"IndexOf", "var L: TStringList; i: Integer; begin L := TStringList.Create;"
                " for i := 1 to 1000000 do L.Add('line'); while True do L.IndexOf('absent'); end."},
    {"UpperCase", "var s, t: string; begin s := StringOfChar('a', 100000000); while True do t := UpperCase(s); end."},
    {"TextSplit", "var L: TStringList; s: string; i: Integer; begin L := TStringList.Create;"
                  " for i := 1 to 300000 do L.Add('some line'); s := L.Text; while True do L.Text := s; end."},
};

// These grow memory by doubling, through recursion with large local arrays, by a single SetLength
// or StringOfChar, or by filling a list or array. Some of them stop after one allocation instead
// of looping.
inline constexpr TBudgetCase kHungryScripts[] = {
    {"StringDoubling", "var s: string; begin s := 'x'; while True do s := s + s; end."},
    {"LocalArraysInRecursion", "procedure P(n: Integer); var a: array[0..100000] of string;"
                               " begin a[0] := 'x'; P(n + 1); end; begin P(0); end."},
    {"SetLengthArray", "var a: array of Integer; begin SetLength(a, 50000000); end."},
    {"SetLengthString", "var s: string; begin SetLength(s, 90000000); end."},
    {"StringOfChar", "var s: string; begin s := StringOfChar('x', 90000000); end."},
    {"StringListGrowth", "var L: TStringList; begin L := TStringList.Create;"
                         " while True do L.Add(StringOfChar('x', 1000)); end."},
    {"ArrayOfStrings", "var a: array of string; i: Integer; begin SetLength(a, 1000000);"
                       " for i := 0 to 999999 do a[i] := StringOfChar('x', 1000); end."},
    {"HugeLocalArray", "procedure P; var a: array[0..9000000] of Integer; begin a[0] := 1; end; begin P; end."},
};

} // namespace vorax::test
