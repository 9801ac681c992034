var list: TStringList; i: Integer;
begin
  WriteLn('before');        // expect: before
  list := TStringList.Create;
  i := list.Countx;
end.
// expect-run-error: 5:13 Undeclared identifier: 'Countx'
