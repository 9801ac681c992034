// Procedures, functions, parameters, nesting, recursion, forward declarations.
const
  Base = 10;
  Greeting = 'hi';

var
  total: Integer;

function Twice(x: Integer): Integer; forward;

procedure Swap(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;

function Sum(n: Integer): Integer;
  function Add(k: Integer): Integer;
  begin
    total := total + k;      // reaches the global
    Add := k + n;            // the function name as result, n of the outer routine
  end;
var i: Integer;
begin
  Result := 0;
  for i := 1 to n do Result := Result + Add(i) - n;
end;

function Twice(x: Integer): Integer;
begin
  Result := x * 2;
end;

function Fib(n: Integer): Integer;
begin
  if n < 2 then Exit(n);
  Result := Fib(n - 1) + Fib(n - 2);
end;

function Greet(const who: string; punct: string = '!'): string;
begin
  Result := Greeting + ' ' + who + punct;
end;

procedure Bump(var s: string; n: Integer);
begin
  while n > 0 do begin s := s + '*'; Dec(n); end;
end;

var a, b: Integer; s: string;
begin
  a := 1; b := 2;
  Swap(a, b);
  WriteLn(a, b);                 // expect: 21
  WriteLn(Sum(4), ' ', total);   // expect: 10 10
  WriteLn(Twice(Base));          // expect: 20
  WriteLn(Fib(15));              // expect: 610
  WriteLn(Greet('you'), Greet('me', '?'));  // expect: hi you!hi me?
  s := '';
  Bump(s, 3);
  WriteLn(s);                    // expect: ***
  Inc(a, 5); Dec(b);
  WriteLn(a, ' ', b);            // expect: 7 0
end.
