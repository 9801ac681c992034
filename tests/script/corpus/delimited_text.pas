// CommaText and DelimitedText: quotes only where an item needs them, as the Delphi runtime writes them.
var list: TStringList;
begin
  list := TStringList.Create;
  WriteLn('[', list.CommaText, ']');                  // expect: []
  list.Add('');
  WriteLn('[', list.CommaText, ']');                  // expect: [""]
  list.Add('');
  WriteLn('[', list.CommaText, ']');                  // expect: [,]
  list.Clear;
  list.Add('a');
  list.Add('');
  list.Add('b');
  WriteLn(list.CommaText);                            // expect: a,,b
  list.Clear;
  list.Add('a b');
  list.Add('x,y');
  list.Add('say "hi"');
  list.Add('tab'#9'end');
  list.Add(' lead');
  list.Add('plain');
  WriteLn(list.CommaText);                            // expect: "a b","x,y","say ""hi""","tab	end"," lead",plain
  list.Delimiter := ';';
  WriteLn(list.DelimitedText);                        // expect: "a b";x,y;"say ""hi""";"tab	end";" lead";plain
  list.StrictDelimiter := True;
  WriteLn(list.DelimitedText);                        // expect: a b;x,y;"say ""hi""";tab	end; lead;plain
  WriteLn(list.CommaText);                            // expect: "a b","x,y","say ""hi""","tab	end"," lead",plain
  // CommaText always reads with blanks as separators, whatever StrictDelimiter says (Free Pascal keeps it).
  list.CommaText := 'a b,"c,d",,e';
  WriteLn(list.Count, ' [', list[0], '] [', list[1], '] [', list[2], '] [', list[3], '] [', list[4], ']');  // expect: 5 [a] [b] [c,d] [] [e]
  list.CommaText := '""';
  WriteLn(list.Count, ' [', list[0], ']');            // expect: 1 []
  list.CommaText := 'a,';
  WriteLn(list.Count, ' [', list[1], ']');            // expect: 2 []
  list.CommaText := '';
  WriteLn(list.Count);                                // expect: 0
  list.StrictDelimiter := True;
  list.Delimiter := ';';
  list.DelimitedText := 'a b; c;"d;e"';
  WriteLn(list.Count, ' [', list[0], '] [', list[1], '] [', list[2], ']');  // expect: 3 [a b] [ c] [d;e]
  list.Free;
end.
