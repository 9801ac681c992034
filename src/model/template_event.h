/*
 * Holds a template's event entries as plain text records, each naming a control, a form and a
 * table source, in an owning list.
 */
#pragma once

#include <string>

#include "model/owning_list.h"

namespace vorax {

struct TTemplateEvent {
    std::string ID;
    std::string EventType;
    std::string ControlName;
    std::string OnEvent;
    std::string EventName;
    std::string TableSource;
    std::string FormName;
};
class TTemplateEvents : public TOwningList<TTemplateEvent> {};

} // namespace vorax
