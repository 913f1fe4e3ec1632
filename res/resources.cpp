#include "res/resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the registration function of quelda.qrc at the scope it is used in,
// which must be the global namespace.
static void registerQueldaResources()
{
    Q_INIT_RESOURCE(quelda);
}

namespace quelda {

void initResources()
{
    static const bool registered = (registerQueldaResources(), true);
    (void)registered;
}

} // namespace quelda
