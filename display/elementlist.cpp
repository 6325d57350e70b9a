/*
 * Sets the block by which the element list grows when full.
 */
#include "display/elementlist.h"

void ElementList::setAllocSize(int elements)
{
    if (elements >= MinAllocSize && elements <= MaxAllocSize)
        m_allocSize = elements;
}
