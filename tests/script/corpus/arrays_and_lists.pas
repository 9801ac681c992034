// Static and dynamic arrays, TStringList.
var
  a: array[1..5] of Integer;
  grid: array[0..1] of array[0..1] of string;
  d: array of Integer;
  i, sum: Integer;
  list: TStringList;
begin
  for i := Low(a) to High(a) do a[i] := i * i;
  sum := 0;
  for i := 1 to 5 do sum := sum + a[i];
  WriteLn(sum, ' ', Length(a));          // expect: 55 5
  grid[1][0] := 'x';
  WriteLn(grid[1][0], grid[0][1], '.');  // expect: x.
  SetLength(d, 3);
  d[2] := 9;
  WriteLn(Length(d), d[0], d[2]);        // expect: 309
  list := TStringList.Create;
  try
    list.Add('pear');
    list.Add('apple');
    list.Add('fig');
    WriteLn(list.Count, ' ', list.Strings[1], ' ', list[2]);  // expect: 3 apple fig
    WriteLn(list.IndexOf('APPLE'), ' ', list.IndexOf('kiwi'));  // expect: 1 -1
    list.Sorted := True;
    WriteLn(list.CommaText);             // expect: apple,fig,pear
    list.Delimiter := ';';
    list.DelimitedText := 'a;b c;d';
    WriteLn(list.Count, ' ', list[1]);   // expect: 4 b
    list.Sorted := False;
    list.Clear;
    list.Text := 'one'#13#10'two';
    list[0] := 'uno';
    WriteLn(list.Count, ' ', list.Strings[0], ' ', list.Text = 'uno'#13#10'two'#13#10);  // expect: 2 uno True
    list.Add('k=v');
    WriteLn(list.Values['k']);           // expect: v
  finally
    list.Free;
  end;
end.
