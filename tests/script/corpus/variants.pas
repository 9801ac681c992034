// Values convert like Delphi variants.
var v: Variant; i: Integer; s: string; d: Double;
begin
  v := '42';
  i := v;
  WriteLn(i + 1);               // expect: 43
  v := 3;
  s := v;
  WriteLn(s + 'x');             // expect: 3x
  d := 2;
  WriteLn(FloatToStr(d / 4));   // expect: 0.5
  v := Null;
  WriteLn(VarIsNull(v), ' [', VarToStr(v), ']');   // expect: True []
  i := 2147483647;
  i := i + 1;
  WriteLn(i);                   // expect: -2147483648
  WriteLn(Round(2.5), Round(3.5), Trunc(-2.7), ' ', FloatToStr(Int(2.7)), ' ', FloatToStr(Frac(2.5)));  // expect: 24-2 2 0.5
  WriteLn(Abs(-3), ' ', FloatToStr(Sqrt(16)), ' ', Max(3, 9), Min(3, 9));  // expect: 3 4 93
end.
