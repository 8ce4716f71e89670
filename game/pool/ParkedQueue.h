#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <vector>

namespace game {

// The objects of one kind parked in the pool, oldest first. The queue lives
// in one vector that is compacted in place rather than in chunks that come
// and go, and it makes room for each object of its kind as that object is
// made (RoomForOneMore), so parking and handing out objects never allocate.
class ParkedQueue {
public:
    using Entry = engine::Ref<engine::Component>;
    using const_iterator = std::vector<Entry>::const_iterator;

    bool empty() const { return _head == _items.size(); }
    std::size_t size() const { return _items.size() - _head; }
    const Entry& front() const { return _items[_head]; }
    const_iterator begin() const { return _items.begin() + static_cast<std::ptrdiff_t>(_head); }
    const_iterator end() const { return _items.end(); }

    void push_back(Entry entry);
    void pop_front();
    // One more object of this kind exists: room for all of them parked at once.
    void RoomForOneMore();

private:
    // Moves the live entries to the front of the vector.
    void Compact();

    std::vector<Entry> _items;
    std::size_t _head = 0;
    std::size_t _room = 0;
};

} // namespace game
