// The form descriptions are standard C++: no toolkit string here.
#include <string>
#include <QString>
