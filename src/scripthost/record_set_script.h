#pragma once

#include "script/script_class.h"

namespace vorax {

class TMemDataSet;
class TScriptEngine;

// A record set as template scripts see it (class TdxMemData): FieldByName(...).AsString / AsInteger /
// AsFloat / AsDateTime / Value, Edit, Append, Insert, Post, Cancel, Delete, First, Next, Prior, Last, Eof,
// Bof, RecordCount, RecNo, Locate, IsEmpty, State. It works on the record set itself.
TObjectRef RecordSetScriptObject(TScriptEngine& engine, TMemDataSet& records);

} // namespace vorax
