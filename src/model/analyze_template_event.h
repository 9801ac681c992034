#pragma once

#include <string_view>

#include "model/template_event.h"

namespace vorax {

// Reads Event.xml: the script event bindings.
class TAnalyzeTemplateEvent {
public:
    static void ReadEvents(std::string_view bytes, TTemplateEvents& events);
};

} // namespace vorax
