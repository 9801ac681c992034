program StringList;
uses SysUtils, Classes;
var
  list: TStringList;
  i: Integer;
begin
  list := TStringList.Create;
  try
    list.Add('pear');
    list.Add('Apple');
    list.Add('fig');
    list.Add('香蕉');
    WriteLn(list.Count, ' ', list[1], ' ', list.Strings[3]);
    WriteLn(list.IndexOf('apple'), ' ', list.IndexOf('kiwi'));
    list.Sort;
    for i := 0 to list.Count - 1 do Write(list[i], ';');
    WriteLn;
    list.Delete(0);
    list.Insert(1, 'grape');
    WriteLn(list.CommaText);
    list.Clear;
    list.CommaText := 'a,b,"c d",e';
    WriteLn(list.Count, ' ', list[2]);
    list.Clear;
    list.Add('name=value');
    list.Add('x=1');
    WriteLn(list.Values['x'], ' ', list.Values['name']);
  finally
    list.Free;
  end;
end.
