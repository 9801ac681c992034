// case, loops, break/continue, with a downto loop and repeat.
var i, n: Integer; s: string; c: Char;
begin
  s := '';
  for i := 1 to 10 do begin
    if i mod 2 = 0 then Continue;
    if i > 7 then Break;
    s := s + IntToStr(i);
  end;
  WriteLn(s);                      // expect: 1357
  s := '';
  for i := 3 downto 1 do s := s + IntToStr(i);
  WriteLn(s);                      // expect: 321
  n := 0;
  repeat Inc(n) until n >= 5;
  WriteLn(n);                      // expect: 5
  n := 0;
  while True do begin Inc(n); if n = 3 then Break; end;
  WriteLn(n);                      // expect: 3
  for i := 0 to 6 do
    case i of
      0: Write('zero ');
      1, 2: Write('few ');
      3..5: Write('some ');
    else
      Write('many');
    end;
  WriteLn;                         // expect: zero few few some some some many
  s := 'beta';
  case s of
    'alpha': WriteLn('A');
    'beta': WriteLn('B');          // expect: B
  end;
  s := '';
  for c := 'a' to 'e' do s := s + c;
  WriteLn(s);                      // expect: abcde
  if 'x' in ['a'..'z', '_'] then WriteLn('letter');   // expect: letter
  if not (5 in [1, 2, 3]) then WriteLn('not in');    // expect: not in
  for i := 5 to 1 do WriteLn('never');
end.
