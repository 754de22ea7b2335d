#include "Component.h"

#include "PropertyValues.h"

void TComponent::SetEvent(const std::string& name, TNotifyEvent)
{
    ThrowUnknownProperty(name);
}
