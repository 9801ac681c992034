program GbkStrings;
uses SysUtils;
var
  s, t: string;
  i, n: Integer;
begin
  s := '城市供水管网漏损智能监测';
  WriteLn(Length(s));
  WriteLn(Copy(s, 5, 4));
  WriteLn(Pos('管网', s), ' ', Pos('水管', s), ' ', Pos('xyz', s));
  t := '  项目名称abc  ';
  WriteLn('[', Trim(t), '] [', TrimLeft(t), '] [', TrimRight(t), ']');
  WriteLn(UpperCase('abc中文def'), ' ', LowerCase('ABC中文DEF'));
  WriteLn(StringReplace('第一完成人，第二完成人', '完成人', '作者', [rfReplaceAll]));
  t := s;
  Delete(t, 1, 4);
  Insert('【', t, 1);
  WriteLn(t);
  WriteLn(QuotedStr('名''称'));
  n := 0;
  for i := 1 to Length(s) do
    if Ord(s[i]) >= $80 then
      Inc(n);
  WriteLn(n);
  if '中' < '国' then WriteLn('less') else WriteLn('greater');
  WriteLn(Format('%s有%d个字节', [s, Length(s)]));
  WriteLn(Copy('abc', 2, 100), '|', Copy('abc', 4, 1), '|', Copy('abc', 0, 2));
  WriteLn(IntToStr(Length(IntToStr(-12345))));
end.
