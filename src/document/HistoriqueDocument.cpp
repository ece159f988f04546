#include "HistoriqueDocument.h"

#include <QUndoCommand>

#include <algorithm>
#include <optional>
#include <vector>

namespace kelvano {

namespace {

// No picture chosen: the panel may show empty (after a cancelled choice),
// but the file holds nothing of it, so it is no change of the puzzle.
bool sansImage(const PictureOverlay &o)
{
    return o.picture.isNull() && o.fileBytes.isEmpty();
}

// The puzzle beyond its cells.
struct Reste
{
    int colonnes = 0;
    int rangs = 0;
    QString Edit2, Edit3;
    QVector<TImg> Fleches;
    int NbEffacees = 0;
    Couleur CouleurTexte = 0;
    Couleur CouleurFond = 0;
    QString NomImage;
    PictureOverlay image;

    static Reste de(const GridDocument &d)
    {
        Reste r{d.ColCount(), d.RowCount(), d.Edit2, d.Edit3, d.Fleches, d.NbEffacees,
                d.CouleurTexte, d.CouleurFond, d.NomImage, d.image};
        if (sansImage(r.image))
            r.image.Shown = false;
        return r;
    }
    void appliquer(GridDocument &d) const
    {
        // Without a picture on either side, the empty panel stays as it is.
        const bool panneauVide = sansImage(image) && sansImage(d.image) && d.image.Shown;
        d.setColCount(colonnes);
        d.setRowCount(rangs);
        d.Edit2 = Edit2;
        d.Edit3 = Edit3;
        d.Fleches = Fleches;
        d.NbEffacees = NbEffacees;
        d.CouleurTexte = CouleurTexte;
        d.CouleurFond = CouleurFond;
        d.NomImage = NomImage;
        d.image = image;
        if (panneauVide)
            d.image.Shown = true;
    }
    friend bool operator==(const Reste &, const Reste &) = default;
};

struct ChangementCase
{
    int col, row;
    QString avant, apres;
};

} // namespace

class EtapeDocument : public QUndoCommand
{
public:
    EtapeDocument(HistoriqueDocument &historique, std::vector<ChangementCase> cases,
                  std::optional<Reste> avant, std::optional<Reste> apres, int fusion)
        : m_historique(historique), m_cases(std::move(cases)), m_avant(std::move(avant)),
          m_apres(std::move(apres)), m_fusion(fusion)
    {
    }

    int id() const override { return m_fusion; }

    // The next step of the same key continues this one: from this one's
    // start to that one's end.
    bool mergeWith(const QUndoCommand *autre) override
    {
        const auto *suite = static_cast<const EtapeDocument *>(autre);
        for (const ChangementCase &c : suite->m_cases) {
            auto meme = std::find_if(m_cases.begin(), m_cases.end(),
                                     [&c](const ChangementCase &d) { return d.col == c.col && d.row == c.row; });
            if (meme == m_cases.end())
                m_cases.push_back(c);
            else
                meme->apres = c.apres;
        }
        std::erase_if(m_cases, [](const ChangementCase &c) { return c.avant == c.apres; });
        if (suite->m_apres) {
            if (!m_avant)
                m_avant = suite->m_avant;
            m_apres = suite->m_apres;
        }
        if (m_avant && *m_avant == *m_apres) {
            m_avant.reset();
            m_apres.reset();
        }
        setObsolete(m_cases.empty() && !m_avant);
        return true;
    }

    void undo() override { appliquer(false); }
    void redo() override
    {
        // Pushed once the change is made: nothing to do the first time.
        if (m_dejaFait) {
            m_dejaFait = false;
            return;
        }
        appliquer(true);
    }

private:
    void appliquer(bool refaire)
    {
        for (GridDocument *d : {&m_historique.m_doc, &m_historique.m_reference}) {
            for (const ChangementCase &c : m_cases)
                d->setCell(c.col, c.row, refaire ? c.apres : c.avant);
            if (m_avant)
                (refaire ? *m_apres : *m_avant).appliquer(*d);
        }
        if (m_historique.apresChangement)
            m_historique.apresChangement();
    }

    HistoriqueDocument &m_historique;
    std::vector<ChangementCase> m_cases;
    std::optional<Reste> m_avant, m_apres;
    int m_fusion;
    bool m_dejaFait = true;
};

namespace {

QString nomEtape(const std::vector<ChangementCase> &cases, const std::optional<Reste> &avant,
                 const std::optional<Reste> &apres)
{
    if (avant) {
        if (avant->colonnes != apres->colonnes || avant->rangs != apres->rangs || avant->Edit2 != apres->Edit2
            || avant->Edit3 != apres->Edit3)
            return QStringLiteral("Taille de la grille");
        if (avant->Fleches != apres->Fleches)
            return QStringLiteral("Flèches");
        if (avant->image != apres->image || avant->NomImage != apres->NomImage)
            return QStringLiteral("Image");
        return QStringLiteral("Couleurs");
    }
    for (const ChangementCase &c : cases) {
        if (estDefinition(c.avant) || estDefinition(c.apres))
            return QStringLiteral("Définition");
    }
    return cases.size() == 1 ? QStringLiteral("Saisie") : QStringLiteral("Cases");
}

} // namespace

HistoriqueDocument::HistoriqueDocument(GridDocument &doc)
    : m_doc(doc), m_reference(doc)
{
}

bool HistoriqueDocument::modifie() const
{
    for (int r = 0; r < TailleMax; ++r)
        for (int c = 0; c < TailleMax; ++c)
            if (m_reference.cell(c, r) != m_doc.cell(c, r))
                return true;
    return !(Reste::de(m_reference) == Reste::de(m_doc));
}

bool HistoriqueDocument::enregistrer(const QString &nom, int fusion)
{
    std::vector<ChangementCase> cases;
    for (int r = 0; r < TailleMax; ++r) {
        for (int c = 0; c < TailleMax; ++c) {
            const QString &avant = m_reference.cell(c, r);
            const QString &apres = m_doc.cell(c, r);
            if (avant != apres)
                cases.push_back({c, r, avant, apres});
        }
    }
    std::optional<Reste> avant = Reste::de(m_reference);
    std::optional<Reste> apres = Reste::de(m_doc);
    if (*avant == *apres) {
        avant.reset();
        apres.reset();
    }
    if (cases.empty() && !avant)
        return false;
    for (const ChangementCase &c : cases)
        m_reference.setCell(c.col, c.row, c.apres);
    if (apres)
        apres->appliquer(m_reference);
    const QString texte = nom.isEmpty() ? nomEtape(cases, avant, apres) : nom;
    auto *etape = new EtapeDocument(*this, std::move(cases), std::move(avant), std::move(apres),
                                    fusion < 0 ? -1 : fusion);
    etape->setText(texte);
    m_pile.push(etape);
    return true;
}

void HistoriqueDocument::absorber()
{
    m_reference = m_doc;
}

void HistoriqueDocument::reinitialiser()
{
    m_pile.clear();
    m_reference = m_doc;
}

} // namespace kelvano
