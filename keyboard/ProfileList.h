#pragma once

#include <algorithm>
#include <vector>

// Profiles in creation order; owns them. A profile given a new name keeps its place.
template <class TProfile> class CProfileList
{
public:
    CProfileList() = default;
    CProfileList(const CProfileList&) = delete;
    CProfileList& operator=(const CProfileList&) = delete;
    ~CProfileList() { DeleteAllProfiles(); }

protected:
    UINT ProfileCount() const { return static_cast<UINT>(m_profiles.size()); }
    TProfile* ProfileAt(UINT index) const { return index < m_profiles.size() ? m_profiles[index] : nullptr; }
    int IndexOfProfile(const TProfile* profile) const
    {
        auto it = std::find(m_profiles.begin(), m_profiles.end(), profile);
        return it == m_profiles.end() ? -1 : static_cast<int>(it - m_profiles.begin());
    }
    void AppendProfile(TProfile* profile) { m_profiles.push_back(profile); }
    void ReplaceProfile(int index, TProfile* profile) { m_profiles[index] = profile; }
    void RemoveProfile(int index) { m_profiles.erase(m_profiles.begin() + index); }
    // Deletes every profile, last first.
    void DeleteAllProfiles()
    {
        while (!m_profiles.empty()) {
            delete m_profiles.back();
            m_profiles.pop_back();
        }
    }

private:
    std::vector<TProfile*> m_profiles;
};
