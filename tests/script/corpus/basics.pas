// Literals, operators and conversions.
var
  i: Integer;
  d: Double;
  s: string;
  b: Boolean;
begin
  i := 7 div 2 + 7 mod 2 * 10;
  WriteLn(i);                              // expect: 13
  WriteLn(-7 div 2, ' ', -7 mod 2);        // expect: -3 -1
  WriteLn($FF + $10, ' ', 1 shl 10, ' ', 1024 shr 3);  // expect: 271 1024 128
  WriteLn(5 and 3, ' ', 5 or 3, ' ', 5 xor 3);         // expect: 1 7 6
  d := 7 / 2;
  WriteLn(FloatToStr(d));                  // expect: 3.5
  s := 'it''s' + #32 + 'ok'#33;
  WriteLn(s);                              // expect: it's ok!
  WriteLn(Length('a'#13#10'b'));           // expect: 4
  b := (i > 10) and not (i = 12);
  WriteLn(b);                              // expect: True
  WriteLn(True xor False, ' ', not True);  // expect: True False
  i := 'abc' < 'abd';
  WriteLn(i);                              // expect: -1
  WriteLn(1.5e3, ' ', 2.5E-1);             // expect: 1500 0.25
  WriteLn('10' + 5, ' ', '1' + '2');       // expect: 15 12
  { a block comment with } (* another *) 
  WriteLn(Ord('A'), Chr(66), High(Integer)); // expect: 65B2147483647
end.
