/*
 * Keeps a first-in, first-out queue in one vector, where _head marks the oldest live entry and the
 * slots before it are spent.
 */
#include "game/pool/ParkedQueue.h"

#include <algorithm>
#include <utility>

namespace game {

void ParkedQueue::push_back(Entry entry) {
    // Full at capacity 4 with _head 1, it slides three entries down and the new one fits without
    // reallocating.
    if (_items.size() == _items.capacity())
        Compact();
    _items.push_back(std::move(entry));
}

void ParkedQueue::pop_front() {
    // The slot outlives the pop, so its reference is dropped now.
    _items[_head] = Entry{};
    if (++_head == _items.size()) {
        _items.clear();
        _head = 0;
    }
}

void ParkedQueue::RoomForOneMore() {
    if (++_room <= _items.capacity())
        return;
    Compact();
    _items.reserve(std::max(_room, 2 * _items.capacity()));
}

void ParkedQueue::Compact() {
    if (_head == 0)
        return;
    _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
    _head = 0;
}

} // namespace game
