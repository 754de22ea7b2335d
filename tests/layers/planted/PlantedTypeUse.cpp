// A planted fault: a library on the base asks for the type of the OLE layer's
// link object, declared by hand: typeid reaches the type's description, which
// every library that defines the type's first virtual function holds alike.
#include <typeinfo>

class TLinkObject {
public:
    virtual ~TLinkObject();
};

const char* PlantedTypeName()
{
    return typeid(TLinkObject).name();
}
