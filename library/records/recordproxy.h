#pragma once

#include "library/common/trace.h"

// The base of the record readers and writers: a non-owning pointer to one record that the caller
// owns and that must outlive the proxy. Readers wrap a const record, writers a mutable one.
// Proxies are built on the stack around one read or write; the destructor is their only virtual
// operation.
template <typename Record> class RecordProxy
{
public:
    RecordProxy(const RecordProxy &) = delete;
    RecordProxy &operator=(const RecordProxy &) = delete;

    virtual ~RecordProxy() { DORVANEL_TRACE(); }

protected:
    // The record must not be null.
    explicit RecordProxy(Record *record) : m_record(record) { DORVANEL_TRACE(); }

    Record *record() const
    {
        DORVANEL_TRACE();
        return m_record;
    }

private:
    Record *m_record;
};
