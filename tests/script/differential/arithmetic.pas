program Arithmetic;
uses SysUtils;
var
  i, j: Integer;
  d: Double;
  big: Int64;
begin
  i := 17; j := 5;
  WriteLn(i div j, ' ', i mod j, ' ', -i div j, ' ', -i mod j, ' ', i * j - i);
  WriteLn(i shl 3, ' ', i shr 2, ' ', i and 12, ' ', i or 12, ' ', i xor 12);
  big := 1;
  for i := 1 to 20 do big := big * i;
  WriteLn(big);
  WriteLn(Round(2.5), ' ', Round(3.5), ' ', Round(-2.5), ' ', Round(2.4999), ' ', Trunc(-7.9), ' ', Trunc(7.9));
  d := 1 / 3;
  WriteLn(FloatToStr(d));
  WriteLn(FloatToStr(2.5 * 4), ' ', FloatToStr(0.1 + 0.2), ' ', FloatToStr(1e15), ' ', FloatToStr(123456.789));
  WriteLn(FloatToStr(-0.000015), ' ', FloatToStr(1.5e-7), ' ', FloatToStr(100 / 8));
  WriteLn(Format('%d|%5d|%-5d|%.3d|%x|%8.3f|%.2f|%.0f|%n', [42, 42, 42, 7, 255, 3.14159, 2.675, 2.5, 1234567.891]));
  WriteLn(FormatFloat('0.00', 3.14159), ' ', FormatFloat('#,##0.00', 1234567.891), ' ', FormatFloat('0.###', 1.5),
    ' ', FormatFloat('000', 7), ' ', FormatFloat('#.##', 0.5));
  WriteLn(IntToHex(48879, 6), ' ', StrToInt('-123') + 1, ' ', StrToIntDef('12a', 99), ' ', StrToInt('$FF'));
  WriteLn(FloatToStr(StrToFloat('2.5') * 2), ' ', FloatToStr(Int(-3.7)), ' ', FloatToStr(Frac(3.25)));
  WriteLn(Abs(-5), ' ', FloatToStr(Abs(-2.5)), ' ', FloatToStr(Sqrt(2)), ' ', Sqr(9));
  d := 0;
  for i := 1 to 10 do d := d + i / 10;
  WriteLn(FloatToStr(d));
  WriteLn(High(Integer), ' ', Low(Integer));
end.
