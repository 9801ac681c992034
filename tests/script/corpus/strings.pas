// String routines count GBK bytes, as templates expect.
var s: string; p: Integer;
begin
  s := '项目名称abc';
  WriteLn(Length(s));                          // expect: 11
  WriteLn(Copy(s, 1, 4));                      // expect: 项目
  WriteLn(Pos('名称', s), ' ', Pos('zz', s));  // expect: 5 0
  WriteLn(UpperCase('abc中'), LowerCase('XY')); // expect: ABC中xy
  WriteLn('[', Trim('  x y  '), '][', TrimLeft('  a'), '][', TrimRight('b  '), ']');  // expect: [x y][a][b]
  s := 'hello world';
  Delete(s, 1, 6);
  WriteLn(s);                                  // expect: world
  Insert('new ', s, 1);
  WriteLn(s);                                  // expect: new world
  WriteLn(StringReplace('aAbBaA', 'a', 'x', [rfReplaceAll, rfIgnoreCase]));  // expect: xxbBxx
  WriteLn(StringReplace('aAbBaA', 'a', 'x', []));                            // expect: xAbBaA
  WriteLn(QuotedStr('it''s'));                 // expect: 'it''s'
  WriteLn(IntToHex(255, 4), ' ', StrToIntDef('x', -1), ' ', StrToInt('$10'));  // expect: 00FF -1 16
  s := 'abc';
  s[2] := 'X';
  WriteLn(s, ' ', s[3]);                       // expect: aXc c
  SetLength(s, 2);
  WriteLn(s);                                  // expect: aX
  WriteLn(Format('%s=%d (%.2f) [%5s] [%-5s] %x %%', ['n', 42, 2.5, 'ab', 'ab', 255]));  // expect: n=42 (2.50) [   ab] [ab   ] FF %
  WriteLn(Format('%.3d|%8.3f|%n', [7, -3.14159, 1234567.891]));  // expect: 007|  -3.142|1,234,567.89
  WriteLn(FormatFloat('0.00', 3.14159), ' ', FormatFloat('#,##0.0', 12345.67), ' ', FormatFloat('0.###', 1.5));  // expect: 3.14 12,345.7 1.5
  WriteLn(FloatToStr(0.1 + 0.2), ' ', FloatToStr(1 / 3), ' ', FloatToStr(1e20));  // expect: 0.3 0.333333333333333 1E20
end.
