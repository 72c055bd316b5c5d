#include "library/network/backgroundreads.h"

#include <QCoreApplication>

namespace network {

QThreadPool *ReadPool::get()
{
    if (m_pool == nullptr) {
        m_pool = new QThreadPool(QCoreApplication::instance());
        m_pool->setMaxThreadCount(m_threads);
    }
    return m_pool;
}

void ReadPool::waitForDone()
{
    get()->waitForDone();
}

} // namespace network
