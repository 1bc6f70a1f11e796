/*
 * Runs the same random operations on OxXmlTextBlock and on a plain model of it, and compares the
 * two after each step. The model either owns its bytes or views bytes of the caller, and a flag
 * says which. Operations that need room at the end first turn a view into owned bytes, while
 * appendInPlace keeps viewing as long as the new bytes continue the old ones. The comparison
 * covers the content and also whether the block still points into the caller's text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "xml/oxXmlTextBlock.h"

namespace {

/// The block as the tokenizer kept it before it held the start and length
/// of its bytes: every read chose between the own storage and the view.
class PreviousTextBlock {
public:
  PreviousTextBlock() = default;
  PreviousTextBlock(PreviousTextBlock const& other) { copy(other); }
  PreviousTextBlock& operator=(PreviousTextBlock const& other) {
    // copy sets the size to 0 before it reads the other block, so assigning a block to itself
    // would lose its owned bytes.
    if (this != &other) copy(other);
    return *this;
  }

  char const* data() const { return m_viewing ? m_view : m_own.get(); }
  std::size_t size() const { return m_viewing ? m_viewSize : m_size; }
  bool viewing() const { return m_viewing; }

  // Only grows the own storage. A view stays a view, and its bytes aren't copied.
  void reserve(std::size_t n) {
    if (n > m_capacity) reallocate(n);
  }
  // Keeps the storage and its capacity for the next content.
  void clear() {
    m_viewing = false;
    m_size = 0;
  }
  void dropFront(std::size_t n) {
    // Dropping more than there is empties the block.
    if (n > size()) n = size();
    if (m_viewing) {
      m_view += n;
      m_viewSize -= n;
    } else if (n > 0) {
      m_size -= n;
      // Source and target overlap when fewer bytes are dropped than remain, hence memmove.
      std::memmove(m_own.get(), m_own.get() + n, m_size);
    }
  }
  void assign(char const* p, std::size_t n) {
    // Ends a view first; otherwise append would copy the viewed bytes in front of the new ones.
    clear();
    append(p, n);
  }
  void append(char const* p, std::size_t n) {
    char* const end = spaceAtEnd(n);
    if (n > 0) std::memcpy(end, p, n);
    m_size += n;
  }
  char* spaceAtEnd(std::size_t n) {
    own();
    // Grows to at least twice the capacity, so that many small appends copy little. With capacity
    // 64, size 60 and n 10 the need is 70 and the new capacity 128; with n 100 it is 160.
    if (m_size + n > m_capacity) reallocate(std::max(m_size + n, 2 * m_capacity));
    return m_own.get() + m_size;
  }
  // Counts bytes already written to the room from spaceAtEnd, so n may not exceed what was asked
  // for there.
  void extend(std::size_t n) { m_size += n; }
  // Only the pointer is kept, so the caller's bytes must outlive the view.
  void view(char const* p, std::size_t n) {
    m_size = 0;
    m_viewing = true;
    m_view = p;
    m_viewSize = n;
  }
  void appendInPlace(char const* p, std::size_t n) {
    if (size() == 0) {
      view(p, n);
    } else if (m_viewing && m_view + m_viewSize == p) {
      m_viewSize += n;
    } else {
      append(p, n);
    }
  }

private:
  void copy(PreviousTextBlock const& other) {
    // With size 0, reserve doesn't carry over old bytes that are about to be replaced.
    m_size = 0;
    reserve(other.m_capacity);
    if (other.m_size > 0) std::memcpy(m_own.get(), other.m_own.get(), other.m_size);
    m_size = other.m_size;
    m_viewing = other.m_viewing;
    m_view = other.m_view;
    m_viewSize = other.m_viewSize;
  }
  void own() {
    if (!m_viewing) return;
    // Must come before append, which calls own again through spaceAtEnd and would otherwise never
    // end.
    m_viewing = false;
    m_size = 0;
    append(m_view, m_viewSize);
  }
  void reallocate(std::size_t capacity) {
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (m_size > 0) std::memcpy(grown.get(), m_own.get(), m_size);
    m_own = std::move(grown);
    m_capacity = capacity;
  }

  std::unique_ptr<char[]> m_own;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
  char const* m_view = nullptr;
  std::size_t m_viewSize = 0;
  bool m_viewing = false;
};

/// Both blocks hold the same bytes; a view lies at the same place of the
/// caller's text, and own storage in neither's text.
void expectSame(OxXmlTextBlock const& block, PreviousTextBlock const& previous, std::string const& text) {
  ASSERT_EQ(block.size(), previous.size());
  EXPECT_EQ(std::string_view(block), std::string_view(previous.data(), previous.size()));
  bool const inText =
      block.size() > 0 && block.data() >= text.data() && block.data() < text.data() + text.size();
  // Empty blocks are left out on both sides, because their data pointer says nothing about where
  // bytes lie.
  EXPECT_EQ(inText, previous.viewing() && previous.size() > 0);
  if (previous.viewing() && previous.size() > 0) {
    EXPECT_EQ(block.data(), previous.data());
  }
}

TEST(OxXmlTextBlockTest, RandomOperationsHoldWhatThePreviousBlockHeld) {
  // The fixed seed repeats the same operations on each run, so a failing run and step can be found
  // again.
  std::mt19937 random(20261231u);
  std::string text(4096, ' ');
  for (char& c : text) c = static_cast<char>('a' + random() % 26);
  for (int run = 0; run < 200; ++run) {
    SCOPED_TRACE(run);
    OxXmlTextBlock block;
    PreviousTextBlock previous;
    // Half of the runs start with storage, the others with none, so the first allocation is
    // covered too.
    if (run % 2 == 0) {
      block.reserve(64);
      previous.reserve(64);
    }
    // Where the last view of the text ends: appendInPlace continues it there.
    std::size_t viewEnd = 0;
    for (int step = 0; step < 60; ++step) {
      // Stays 128 bytes clear of the end, so that at plus n, which is below 100, lies within the
      // text.
      std::size_t const at = random() % (text.size() - 128);
      std::size_t const n = random() % 100;
      switch (random() % 9) {
        case 0:
          block.clear();
          previous.clear();
          break;
        case 1:
          block.assign(text.data() + at, n);
          previous.assign(text.data() + at, n);
          break;
        case 2:
          block.append(text.data() + at, n);
          previous.append(text.data() + at, n);
          break;
        case 3:
          block.view(text.data() + at, n);
          previous.view(text.data() + at, n);
          viewEnd = at + n;
          break;
        case 4: {
          // Mostly the continuation of the last view, as chunks of a text
          // read in place come; else anywhere.
          std::size_t const from = random() % 4 != 0 && viewEnd + n <= text.size() ? viewEnd : at;
          block.appendInPlace(text.data() + from, n);
          previous.appendInPlace(text.data() + from, n);
          viewEnd = from + n;
          break;
        }
        case 5: {
          // Reaches up to two bytes past the size, to cover the limit in dropFront.
          std::size_t const drop = random() % (block.size() + 3);
          block.dropFront(drop);
          previous.dropFront(drop);
          break;
        }
        case 6: {
          // A read that fills part of the room it asked for.
          std::size_t const got = n == 0 ? 0 : random() % n;
          // Called even when n is 0, as asking for room is what turns a view into owned bytes.
          char* const room = block.spaceAtEnd(n);
          char* const previousRoom = previous.spaceAtEnd(n);
          if (got > 0) {
            std::memcpy(room, text.data() + at, got);
            std::memcpy(previousRoom, text.data() + at, got);
          }
          block.extend(got);
          previous.extend(got);
          break;
        }
        case 7: {
          OxXmlTextBlock const copied(block);
          PreviousTextBlock const previousCopied(previous);
          expectSame(copied, previousCopied, text);
          // Assigning the copy back covers assignment over existing content, after the copy
          // constructor above.
          block = copied;
          previous = previousCopied;
          break;
        }
        default: {
          std::size_t const reserved = random() % 300;
          block.reserve(reserved);
          previous.reserve(reserved);
          break;
        }
      }
      expectSame(block, previous, text);
      // After the first difference the two blocks have parted, and later steps would only repeat
      // the failure.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace
