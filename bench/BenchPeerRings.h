// Rings linked inside their objects, joined the way the subdivision
// engine's report rings are, through Boost.Intrusive's ring algorithms: the
// peer rows of the report ring benchmarks.
//
// Role: what a user would write with the library of choice for rings of
// objects that carry their own links, doing the work the engine's AddReport
// does, so that the engine's rows are read beside it on the same sizes.
// Layout: a node holds its two links first, padded to the size of the
// engine's member it stands for, so that nodes made one by one with
// make_unique lie in the heap as the engine's objects do (same allocation
// size, same order). A lone node has null links, as a lone member has.
// Joining: the joining ring's members go right after the receiver,
// reversed, the joined node last (a lone node simply goes right after the
// receiver; a lone receiver goes right after a node in a ring): the order
// the engine gives. Singly linked rings (the confused edges' ring) use
// circular_slist_algorithms and read and write only the next link; doubly
// linked ones (the intersection vertices' ring) use
// circular_list_algorithms. The two rings must be different rings.
// Lifetime and failures: the caller owns the nodes; nothing allocates,
// nothing throws. Header only, for the benchmark programs built when the
// Boost headers are found.
#ifndef BenchPeerRings_h
#define BenchPeerRings_h

#include <boost/intrusive/circular_list_algorithms.hpp>
#include <boost/intrusive/circular_slist_algorithms.hpp>

#include <cstddef>

// A ring node of Bytes bytes in all.
template <std::size_t Bytes>
struct BenchPeerRingNode {
  BenchPeerRingNode* next = nullptr;
  BenchPeerRingNode* previous = nullptr;
  unsigned char payload[Bytes - 2 * sizeof(void*)] = {};
};

// The node traits both ring algorithms read the links through.
template <class Node>
struct BenchPeerRingTraits {
  using node = Node;
  using node_ptr = Node*;
  using const_node_ptr = const Node*;
  static node_ptr get_next(const_node_ptr n) { return n->next; }
  static void set_next(node_ptr n, node_ptr next) { n->next = next; }
  static node_ptr get_previous(const_node_ptr n) { return n->previous; }
  static void set_previous(node_ptr n, node_ptr previous) { n->previous = previous; }
};

template <class Node>
using BenchPeerSinglyRing = boost::intrusive::circular_slist_algorithms<BenchPeerRingTraits<Node>>;
template <class Node>
using BenchPeerDoublyRing = boost::intrusive::circular_list_algorithms<BenchPeerRingTraits<Node>>;

// Joins a lone joining right after receiver, or a lone receiver right
// after joining, through the ring algorithms Ring; false when both are in
// rings.
template <class Ring, class Node>
bool BenchPeerJoinLone(Node* receiver, Node* joining) {
  if (Ring::unique(joining)) {
    if (!receiver->next) Ring::init_header(receiver);
    Ring::link_after(receiver, joining);
    return true;
  }
  if (Ring::unique(receiver)) {
    Ring::link_after(joining, receiver);
    return true;
  }
  return false;
}

// Joins joining's ring into receiver's, in singly linked rings.
template <class Node>
void BenchPeerJoinSingly(Node* receiver, Node* joining) {
  using Ring = BenchPeerSinglyRing<Node>;
  if (BenchPeerJoinLone<Ring>(receiver, joining)) return;
  // joining, j1, ..., jk reversed behind joining: joining, jk, ..., j1;
  // jk ... j1 then go after the receiver and joining after j1.
  Node* const first = joining->next;
  Ring::reverse(joining);
  Ring::transfer_after(receiver, joining, first);
  Ring::link_after(first, joining);
}

// Joins joining's ring into receiver's, in doubly linked rings.
template <class Node>
void BenchPeerJoinDoubly(Node* receiver, Node* joining) {
  using Ring = BenchPeerDoublyRing<Node>;
  if (BenchPeerJoinLone<Ring>(receiver, joining)) return;
  // As above: jk ... j1 moved before the receiver's successor, then
  // joining after them.
  Node* const after = receiver->next;
  Ring::reverse(joining);
  Ring::transfer(after, joining->next, joining);
  Ring::link_before(after, joining);
}

// Takes node out of its ring, leaving it lone (null links).
template <class Node>
void BenchPeerLeaveDoubly(Node* node) {
  using Ring = BenchPeerDoublyRing<Node>;
  if (!node->next) return;
  Ring::unlink(node);
  Ring::init(node);
}

#endif
