// Dates are days since 1899-12-30.
var d: TDateTime; y, m, dd: Word;
begin
  d := EncodeDate(2024, 3, 15);
  WriteLn(FloatToStr(d));                            // expect: 45366
  WriteLn(DateToStr(d), ' ', YearOf(d));             // expect: 2024-03-15 2024
  DecodeDate(d + 20, y, m, dd);
  WriteLn(y, '-', m, '-', dd);                       // expect: 2024-4-4
  WriteLn(FormatDateTime('yyyy"年"mm"月"dd"日" hh:nn', d + 0.5));  // expect: 2024年03月15日 12:00
  WriteLn(DateToStr(StrToDate('2018-01-01')));       // expect: 2018-01-01
  try
    d := EncodeDate(2024, 2, 30);
  except
    on E: EConvertError do WriteLn('invalid date');  // expect: invalid date
  end;
end.
