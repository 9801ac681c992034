program ControlFlow;
uses SysUtils;

function Classify(n: Integer): string;
begin
  case n of
    0: Result := 'zero';
    1..9: Result := 'digit';
    10, 20, 30: Result := 'round';
  else
    Result := 'other';
  end;
end;

function Collatz(n: Integer): Integer;
begin
  Result := 0;
  while n <> 1 do
  begin
    if Odd(n) then n := 3 * n + 1 else n := n div 2;
    Inc(Result);
  end;
end;

procedure MinMax(const a: array of Integer; var lo, hi: Integer);
var i: Integer;
begin
  lo := a[0]; hi := a[0];
  for i := 1 to High(a) do
  begin
    if a[i] < lo then lo := a[i];
    if a[i] > hi then hi := a[i];
  end;
end;

function Outer(x: Integer): Integer;
var acc: Integer;
  procedure AddTwice(k: Integer);
  begin
    acc := acc + 2 * k + x;
  end;
var i: Integer;
begin
  acc := 0;
  for i := 1 to 3 do AddTwice(i);
  Result := acc;
end;

var
  i, lo, hi, n: Integer;
  s: string;
  c: Char;
begin
  for i := 0 to 11 do Write(Classify(i * 3), ' ');
  WriteLn;
  WriteLn(Collatz(27));
  MinMax([5, -3, 12, 7], lo, hi);
  WriteLn(lo, ' ', hi);
  WriteLn(Outer(10));
  s := '';
  for i := 10 downto 1 do
  begin
    if i = 8 then Continue;
    if i = 3 then Break;
    s := s + IntToStr(i);
  end;
  WriteLn(s);
  n := 0;
  repeat
    n := n + 7;
  until n > 50;
  WriteLn(n);
  s := 'Hello_World 42!';
  n := 0;
  for i := 1 to Length(s) do
  begin
    c := s[i];
    if c in ['a'..'z', 'A'..'Z', '_'] then Inc(n);
  end;
  WriteLn(n);
end.
