// Inside `with`, an indexed property named without its object belongs to the with object, as a
// method called there does; names the object lacks still reach the variables around it.
var list, other: TStringList; i: Integer; arr: array[0..1] of string;
begin
  list := TStringList.Create;
  other := TStringList.Create;
  other.Add('outer');
  arr[0] := 'array';
  with list do
  begin
    Add('a');
    Add('b=2');
    Strings[0] := 'A';
    WriteLn(Strings[0], ' ', Strings[1], ' ', Count);  // expect: A b=2 2
    WriteLn(Names[1], ' ', Values['b']);               // expect: b 2
    Values['c'] := '3';
    WriteLn(Count, ' ', Strings[2]);                   // expect: 3 c=3
    for i := 0 to Count - 1 do
      Strings[i] := Strings[i] + '!';
    WriteLn(CommaText);                                // expect: A!,b=2!,c=3!
    arr[1] := Strings[0];
    WriteLn(arr[0], ' ', arr[1]);                      // expect: array A!
  end;
  with other do
    with list do
      WriteLn(Strings[0]);                             // expect: A!
  with list, other do
    WriteLn(Strings[0], ' ', Count);                   // expect: outer 1
  with other do
    Strings[0] := list[1];
  WriteLn(other[0]);                                   // expect: b=2!
  list.Free;
  other.Free;
end.
