/*
 * Hands out ids from one counter shared by windows and controls; the first is 1.
 */
#include "PageIds.h"

int NextPageId()
{
    static int last = 0;
    return ++last;
}
