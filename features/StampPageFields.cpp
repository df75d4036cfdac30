/*
 * Carries the three time stamps between the option lists and the page's fields. Reading copies
 * records into fields; the two Apply functions write a change to the record and then show the
 * record again, so format and sample follow what the lists hold.
 */
#include "features/StampPageFields.h"

#include "options/OptionLists.h"
#include "options/StampKind.h"

namespace koyo {
namespace {

// The record stays owned by the lists; the pointer is only borrowed for the edit.
CTimeRec* FindRecord(OptionLists& lists, int key) {
    for (auto& rec : lists.m_times)
        if (rec->key == key)
            return rec.get();
    return nullptr;
}

void Show(const CTimeRec& rec, StampField& field) {
    field.kind = rec.kind;
    field.format = rec.format;
    field.sample = rec.GetStampText();
}

} // namespace

StampFields ReadStampFields(const OptionLists& lists) {
    StampFields fields;
    for (int key = 0; key < 3; ++key)
        if (const CTimeRec* rec = lists.FindTimeStamp(key))
            Show(*rec, fields[static_cast<std::size_t>(key)]);
    return fields;
}

void ApplyStampKinds(OptionLists& lists, StampFields& fields) {
    for (int key = 0; key < 3; ++key) {
        StampField& field = fields[static_cast<std::size_t>(key)];
        CTimeRec* rec = FindRecord(lists, key);
        // A key with neither record nor chosen kind (-1) is left alone, so no record is made for
        // it.
        if (rec ? rec->kind != field.kind : field.kind != -1) {
            const int kind = field.kind;
            Show(SetStampKind(lists, key, rec, kind), field);
        }
    }
}

void ApplyStampFormat(OptionLists& lists, StampFields& fields, int key) {
    StampField& field = fields[static_cast<std::size_t>(key)];
    CTimeRec* rec = FindRecord(lists, key);
    // Typing a format with no kind chosen creates a record of kind 0, as -1 is no kind a record
    // can take.
    if (!rec)
        rec = &SetStampKind(lists, key, nullptr, field.kind < 0 ? 0 : field.kind);
    rec->format = field.format;
    Show(*rec, field);
}

} // namespace koyo
