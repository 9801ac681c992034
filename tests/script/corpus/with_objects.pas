// A string list carries an object per line: it moves with its line when the list is sorted,
// exchanged or changed, and inside `with` the bare Objects[i] belongs to the with object.
var list, a, b: TStringList; i: Integer;
begin
  list := TStringList.Create;
  a := TStringList.Create;
  b := TStringList.Create;
  a.Add('first');
  b.Add('second');
  b.Add('more');
  with list do
  begin
    AddObject('zeta', a);
    Add('alpha=1');
    InsertObject(0, 'mid', b);
    WriteLn(Count, ' ', Objects[1] = a, ' ', Objects[2] = nil);  // expect: 3 True True
    Sorted := True;
    for i := 0 to Count - 1 do
      WriteLn(Strings[i], ' ', Objects[i] = nil);
    // expect: alpha=1 True
    // expect: mid False
    // expect: zeta False
    WriteLn(IndexOfObject(a), ' ', IndexOfObject(b), ' ', IndexOfObject(list));  // expect: 2 1 -1
    Objects[0] := b;
    WriteLn(IndexOfObject(b));                                  // expect: 0
    Sorted := False;
    Values['alpha'] := '2';
    WriteLn(Strings[0], ' ', Objects[0] = b);                   // expect: alpha=2 True
  end;
  list.Exchange(0, 2);
  WriteLn(list[0], ' ', list.Objects[0] = a, ' ', list.Objects[2] = b);  // expect: zeta True True
  list.Delete(0);
  WriteLn(list.IndexOfObject(a), ' ', list.Count);             // expect: -1 2
  list.Free;
  a.Free;
  b.Free;
end.
